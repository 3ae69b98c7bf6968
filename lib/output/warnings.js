'use strict';

// Warnings of a digitization that ran but found nothing a user can use, each a line
// that says what to change: no pixel of the colour (with the nearest colours the image
// does have), every such pixel excluded, or a curve whose fraction keeps none of its
// points.
const { colorCounts } = require('../selection/pixels');
const { modeFacts } = require('../modes');
const { toHex } = require('../selection/color');

// The fractions that keep curve points: every point, then every 2nd to 16th.
const curveFractions = [0.05, 0.051, 0.052, 0.053, 0.054, 0.055];
const nearestShown = 3;

function distanceText({ r, g, b }, color) {
  const value = parseInt(color.slice(1), 16);
  const distance = Math.hypot((value >> 16) - r, ((value >> 8) & 255) - g, (value & 255) - b);
  return String(Number(distance.toFixed(2)));
}

// tolerance null: the colour model of the analysis chose the pixels.
function noMatch(image, { rgb, tolerance, region }) {
  const within = tolerance === null ? '' : ` within tolerance ${tolerance}`;
  const wanted = `no pixel matches the colour ${toHex(rgb.r, rgb.g, rgb.b)}${within}`;
  const nearest = colorCounts(image, nearestShown, { region, nearestTo: rgb });
  const where = region ? 'the region' : 'the image';
  if (nearest.length === 0) return `${wanted}: ${where} has no opaque pixel`;
  const listed = nearest.map(
    ({ color, pixels }) => `${color} (distance ${distanceText(rgb, color)}, ${pixels} pixels)`,
  );
  const change = tolerance === null ? '' : ' or raise the tolerance';
  return `${wanted}; the nearest colours in ${where} are ${listed.join(', ')}: use one of them as the colour${change}`;
}

function curveKeepsNothing({ mode, fraction }) {
  return modeFacts[mode].kind === 'polyline' && !curveFractions.includes(fraction);
}

// `pixels` are those of the colour left after the exclusions (pixels.excluded the number
// removed) and `found` the points traced from them.
function digitizeWarnings(image, { pixels, found }, checked) {
  const matched = pixels.xs.length + pixels.excluded;
  if (matched === 0) return [noMatch(image, checked.selection)];
  if (pixels.xs.length === 0) {
    return [`all ${matched} pixels of the colour lie in the excluded rectangles: exclude less`];
  }
  if (found.x.length === 0 && curveKeepsNothing(checked.extraction)) {
    return [
      `the fraction ${checked.extraction.fraction} keeps no point of a curve: use 0.05 to keep every point, or 0.051 to 0.055 for every 2nd to 16th`,
    ];
  }
  return [];
}

// The same for a digitization whose selection or settings the analysis chose: a colour
// given that no pixel has.
function automaticWarnings(image, result, { selection }) {
  if (selection.rgb === null || result.selected !== 0) return [];
  return [noMatch(image, selection)];
}

module.exports = { digitizeWarnings, automaticWarnings };
