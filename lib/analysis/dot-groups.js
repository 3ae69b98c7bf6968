'use strict';

// Dot clusters drawn as separate small dots (no dot touches another): the blobs fall
// into tight groups, the gaps inside a group far shorter than those between groups. A
// blob or two standing alone beside groups of many dots is no cluster (a legend's
// sample, a stray dot) and is left out, so it neither becomes a point nor shrinks the
// gap the cluster radius must stay below.
const { median } = require('./shape-stats');
const { clusterFraction } = require('./cluster-fraction');
const { outside, pixelsOutside } = require('./pixel-boxes');

// Gaps between groups at least this many times those inside them, and every group
// narrower than the gap between groups.
const minJump = 3;
// A group of dots holds at least this many blobs (a typical cluster).
const minMembers = 5;
const loneMembers = 2;

// Returns null, or the pixels to trace, the fraction choice and the groups left out.
function dotGroups(pixels, blobs) {
  const first = clusterFraction(pixels, blobs);
  if (!first || first.jump < minJump) return null;
  const typical = median(first.groups.map((group) => group.members));
  if (typical < minMembers) return null;
  const lone = first.groups.filter((group) => group.members <= loneMembers);
  const keep = outside(lone);
  const kept = lone.length ? pixelsOutside(pixels, lone) : pixels;
  const choice = lone.length
    ? clusterFraction(
        kept,
        blobs.filter((blob) => keep(blob.cx, blob.cy)),
      )
    : first;
  if (!choice || choice.extent >= choice.gap) return null;
  return { pixels: kept, choice, typical, lone: lone.length };
}

module.exports = { dotGroups };
