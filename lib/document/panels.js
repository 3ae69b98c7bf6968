'use strict';

// The plot panels of a drawing: an x axis and a y axis (axes.js) meeting at a corner,
// and the frame they belong to (the smallest rectangle drawn, filled or clipped whose
// edges run along both tick lines), or the box of the ticks when no frame is drawn.
//
// A panel whose axis is labelled on its neighbour only (panels sharing it) reads its bare
// ticks through the neighbour's axis.
//
// In:  { axes, bare } (axes.js findAxes), the drawing's paths and clip boxes.
// Out: [{ box [x0, y0, x1, y1], x, y (the axes) }] in reading order, each axis in one
//      panel at most.
// Cost: axes x axes x rectangles.
const { rectangle } = require('./shapes');
const { sharedAxis } = require('./axes');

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

// Pairs of an x and a y axis that meet, the framed ones first and then the closest,
// each axis in one pair at most: a y axis takes the x axis of its own frame, not the
// nearer x axis of the panel below.
function pairAxes(xs, ys, rects) {
  const pairs = [];
  for (const y of ys) {
    for (const x of xs) {
      const gap = gapOf(x, y);
      if (gap !== null) pairs.push({ x, y, gap, frame: frameFor(x, y, rects) });
    }
  }
  pairs.sort((a, b) => Number(b.frame !== null) - Number(a.frame !== null) || a.gap - b.gap);
  const used = new Set();
  const out = [];
  for (const p of pairs) {
    if (used.has(p.x) || used.has(p.y)) continue;
    used.add(p.x);
    used.add(p.y);
    out.push(p);
  }
  return out;
}

// Axes left without a partner (the panel's other axis is labelled on its neighbour
// only) paired with a bare tick group read through that neighbour's axis.
function sharedPairs(paired, axes, bare, rects) {
  const used = new Set(paired.flatMap((p) => [p.x, p.y]));
  const out = [];
  for (const lone of axes.filter((a) => !used.has(a))) {
    const other = lone.orientation === 'x' ? 'y' : 'x';
    const neighbours = paired.map((p) => p[other]);
    const shared = bare
      .flatMap((g) => neighbours.map((n) => sharedAxis(g, n)))
      .filter(Boolean)
      .map((axis) => {
        const [x, y] = other === 'y' ? [lone, axis] : [axis, lone];
        return { x, y, gap: gapOf(x, y), frame: frameFor(x, y, rects) };
      })
      .filter((p) => p.gap !== null);
    const found = pairAxes(...partition(shared), rects).slice(0, 1);
    out.push(...(found.length ? found : alignedPairs(lone, paired, rects).slice(0, 1)));
  }
  return out;
}

// Panels that share an axis may draw it on the outer panel alone, with no ticks on the
// inner one (ggplot2's facets): a lone axis's frame aligned with a neighbour's frame
// across that axis, and close beside it (within a quarter of its size), takes the
// neighbour's axis. Edges agree to a thousandth of the frame, as frames drawn at one
// grid position do.
const besideShare = 0.25;

function alignedPairs(lone, paired, rects) {
  const isX = lone.orientation === 'x';
  const out = [];
  for (const p of paired) {
    if (!p.frame) continue;
    const f = p.frame;
    const [a0, a1] = isX ? [1, 3] : [0, 2];
    const [b0, b1] = isX ? [0, 2] : [1, 3];
    const tol = 1e-3 * (f[a1] - f[a0]);
    const size = f[b1] - f[b0];
    for (const r of rects) {
      if (Math.abs(r[a0] - f[a0]) > tol || Math.abs(r[a1] - f[a1]) > tol) continue;
      const gap = Math.max(r[b0] - f[b1], f[b0] - r[b1]);
      if (!(gap > 0 && gap <= besideShare * size)) continue;
      const holds = lone.ticks[0] >= r[b0] - tol && lone.ticks.at(-1) <= r[b1] + tol;
      if (!holds || !(along(r[a0], lone) || along(r[a1], lone))) continue;
      const shared = { ...p[isX ? 'y' : 'x'], shared: true };
      const [x, y] = isX ? [lone, shared] : [shared, lone];
      out.push({ x, y, gap, frame: r });
    }
  }
  return out.sort((a, b) => a.gap - b.gap);
}

function partition(pairs) {
  return [[...new Set(pairs.map((p) => p.x))], [...new Set(pairs.map((p) => p.y))]];
}

function findPanels({ axes, bare }, paths, clips) {
  const rects = rectangles(paths, clips);
  const xs = axes.filter((a) => a.orientation === 'x');
  const ys = axes.filter((a) => a.orientation === 'y');
  const paired = pairAxes(xs, ys, rects);
  const pairs = [...paired, ...sharedPairs(paired, axes, bare, rects)];
  // In reading order: rows from the top, panels from the left.
  return pairs
    .map(({ x, y, frame }) => ({ box: frame ?? tickBox(x, y), framed: frame !== null, x, y }))
    .sort((a, b) => a.box[1] - b.box[1] || a.box[0] - b.box[0]);
}

module.exports = { findPanels };
