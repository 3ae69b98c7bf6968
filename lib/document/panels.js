'use strict';

// The plot panels of a drawing: an x axis and a y axis (axes.js) meeting at a corner,
// and the frame they belong to (the smallest rectangle drawn, filled or clipped whose
// edges run along both tick lines), or the box of the ticks when no frame is drawn.
//
// In:  axes, the drawing's paths and clip boxes.
// Out: [{ box [x0, y0, x1, y1], x, y (the axes) }], one panel per y axis at most.
// Cost: axes x axes x rectangles.
const { rectangle } = require('./shapes');

function rectangles(paths, clips) {
  const out = [...clips];
  for (const path of paths) {
    if (path.inText) continue;
    for (const s of path.subpaths) {
      const r = rectangle(s);
      if (r) out.push(r);
    }
  }
  return out;
}

function tickLength(axis) {
  return axis.to - axis.from;
}

// An edge lies along a tick line when it is within one tick length of either end.
function along(edge, axis) {
  const reach = tickLength(axis) * 1.01 + 1e-6;
  return Math.abs(edge - axis.from) <= reach || Math.abs(edge - axis.to) <= reach;
}

function holds(r, x, y) {
  const slack = 1e-3 * Math.max(r[2] - r[0], r[3] - r[1]);
  const inX = x.ticks[0] >= r[0] - slack && x.ticks.at(-1) <= r[2] + slack;
  const inY = y.ticks[0] >= r[1] - slack && y.ticks.at(-1) <= r[3] + slack;
  return inX && inY;
}

function frameFor(x, y, rects) {
  let best = null;
  for (const r of rects) {
    if (!holds(r, x, y)) continue;
    if (!(along(r[1], x) || along(r[3], x)) || !(along(r[0], y) || along(r[2], y))) continue;
    const area = (r[2] - r[0]) * (r[3] - r[1]);
    if (best === null || area < best.area) best = { box: r, area };
  }
  return best && best.box;
}

// The inner ends of the ticks and their extremes, when no frame is drawn.
function tickBox(x, y) {
  const innerY = x.side > 0 ? x.from : x.to;
  const innerX = y.side < 0 ? y.to : y.from;
  return [
    Math.min(innerX, x.ticks[0]),
    Math.min(innerY, y.ticks[0]),
    Math.max(innerX, x.ticks.at(-1)),
    Math.max(innerY, y.ticks.at(-1)),
  ];
}

// How far the y axis's tick line stands from the x axis's ticks and the x axis's from
// the y's, as shares of the ticks' spans; null when they do not meet: the first and
// last tick may stand well inside the frame (R sets its frame 4% beyond the data, and
// labels only round values), but not more than the span of the ticks away.
const meetingShare = 0.6;

function gapOf(x, y) {
  const span = (a) => a.ticks.at(-1) - a.ticks[0];
  const gapX = Math.max(0, x.ticks[0] - y.to, y.from - x.ticks.at(-1)) / span(x);
  const gapY = Math.max(0, y.ticks[0] - x.to, x.from - y.ticks.at(-1)) / span(y);
  return gapX <= meetingShare && gapY <= meetingShare ? gapX + gapY : null;
}

function findPanels(axes, paths, clips) {
  const rects = rectangles(paths, clips);
  const xs = axes.filter((a) => a.orientation === 'x');
  const ys = axes.filter((a) => a.orientation === 'y');
  const panels = [];
  const usedX = new Set();
  for (const y of ys) {
    const candidates = xs
      .filter((x) => !usedX.has(x) && gapOf(x, y) !== null)
      .map((x) => ({ x, gap: gapOf(x, y), frame: frameFor(x, y, rects) }))
      .sort((a, b) => Number(b.frame !== null) - Number(a.frame !== null) || a.gap - b.gap);
    if (!candidates.length) continue;
    const { x, frame } = candidates[0];
    usedX.add(x);
    panels.push({ box: frame ?? tickBox(x, y), framed: frame !== null, x, y });
  }
  return panels;
}

module.exports = { findPanels };
