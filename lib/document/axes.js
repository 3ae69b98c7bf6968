'use strict';

// The axes of vector charts: tick marks (short straight strokes, all of one length,
// side by side along one line) and the numeric labels set beside them, matched one to
// one, give each axis its calibration exactly, from the drawing and the text alone.
//
// In:  segments (segments.js) and labels (labels.js) of a region of a page.
// Out: findAxes -> [{ orientation: 'x' | 'y', level (the tick line's position across
//      the axis: y for an x axis), ticks [positions], side (-1 labels before the
//      ticks, +1 after), pairs [[position, value]], scale: 'linear' | 'log', toValue }].
// Cost: n log n in the segments, times the labels near each tick group.

// Ticks are short: at most this many times the tick label size.
const longestTick = 1.5;
// Labelled tick positions on one scale agree with a straight fit to this share of the
// spacing between ticks: a producer that printed coordinates with two decimals stays
// within 0.01 pt, far below a twentieth of any tick spacing.
const fitTolerance = 0.05;

function key(v) {
  return Math.round(v * 100);
}

// Groups of parallel ticks with the same extent across the axis.
function tickGroups(segments, longest) {
  const groups = new Map();
  for (const s of segments) {
    const length = s.length;
    if (!(length > 0 && length <= longest)) continue;
    const orientation = s.vertical ? 'x' : s.horizontal ? 'y' : null;
    if (!orientation) continue;
    const [a, b] = orientation === 'x' ? [s.y0, s.y1] : [s.x0, s.x1];
    const k = `${orientation}:${key(a)}:${key(b)}:${s.color}`;
    if (!groups.has(k)) groups.set(k, { orientation, from: a, to: b, color: s.color, ticks: [] });
    groups.get(k).ticks.push(orientation === 'x' ? s.x0 : s.y0);
  }
  return [...groups.values()]
    .flatMap((g) => evenRuns(uniqueSorted(g.ticks)).map((ticks) => ({ ...g, ticks })))
    .filter((g) => g.ticks.length >= 2);
}

// The major ticks of one axis stand at even steps (on a log axis too); panels side by
// side give one line of ticks with a different step, or a wider gap, between them.
// Steps agree within this share (producers round each tick on its own).
const evenStep = 0.02;

function evenRuns(ticks) {
  const runs = [];
  let run = [ticks[0]];
  for (let i = 1; i < ticks.length; i++) {
    const step = ticks[i] - ticks[i - 1];
    const runStep = run.length >= 2 ? run[1] - run[0] : null;
    if (runStep !== null && Math.abs(step - runStep) > evenStep * runStep) {
      runs.push(run);
      run = [ticks[i]];
    } else run.push(ticks[i]);
  }
  runs.push(run);
  return runs;
}

function uniqueSorted(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.filter((v, i) => i === 0 || v - sorted[i - 1] > 1e-6);
}

function smallestSpacing(ticks) {
  let spacing = Infinity;
  for (let i = 1; i < ticks.length; i++) spacing = Math.min(spacing, ticks[i] - ticks[i - 1]);
  return spacing;
}

// Labels beside one tick group: on one side of it, within three label sizes, each
// centred on a tick (within a third of the spacing), one label a tick.
function labelsBeside(group, labels, side) {
  const spacing = smallestSpacing(group.ticks);
  const along = (l) => (group.orientation === 'x' ? l.cx : l.cy);
  const near = (l) => {
    const [lo, hi] = group.orientation === 'x' ? [l.box[1], l.box[3]] : [l.box[0], l.box[2]];
    const reach = 3 * l.size;
    return side > 0
      ? lo >= group.to - 0.5 * l.size && lo - group.to < reach
      : hi <= group.from + 0.5 * l.size && group.from - hi < reach;
  };
  const byTick = new Map();
  for (const label of labels) {
    if (!near(label)) continue;
    const position = along(label);
    let best = null;
    for (const t of group.ticks) {
      if (
        Math.abs(t - position) < spacing / 3 &&
        (best === null || Math.abs(t - position) < Math.abs(best - position))
      )
        best = t;
    }
    if (best === null) continue;
    const held = byTick.get(best);
    if (!held || Math.abs(along(held) - best) > Math.abs(position - best)) byTick.set(best, label);
  }
  return [...byTick.entries()].sort((a, b) => a[0] - b[0]);
}

// The scale through the labelled ticks: linear, or logarithmic when only the
// logarithms of the values lie on a straight line; null when neither fits.
function fitScale(pairs, spacing) {
  if (pairs.length < 2) return null;
  const fits = (values) => {
    const [p0, v0] = [pairs[0][0], values[0]];
    const [p1, v1] = [pairs[pairs.length - 1][0], values[values.length - 1]];
    if (v1 === v0) return null;
    const slope = (p1 - p0) / (v1 - v0);
    const worst = Math.max(...pairs.map(([p], i) => Math.abs(p0 + (values[i] - v0) * slope - p)));
    return worst <= fitTolerance * spacing ? { p0, v0, p1, v1 } : null;
  };
  const values = pairs.map(([, v]) => v);
  const linear = fits(values);
  if (linear) return { scale: 'linear', ...linear };
  if (values.every((v) => v > 0)) {
    const log = fits(values.map(Math.log10));
    if (log) return { scale: 'log', ...log };
  }
  return null;
}

function toValueOf(fit) {
  const { p0, v0, p1, v1 } = fit;
  const slope = (v1 - v0) / (p1 - p0);
  return fit.scale === 'log' ? (p) => 10 ** (v0 + (p - p0) * slope) : (p) => v0 + (p - p0) * slope;
}

// The middles between ticks: where a category axis (ticks between its categories, as
// office charts draw them) sets its labels.
function middles(ticks) {
  return ticks.slice(1).map((t, i) => (t + ticks[i]) / 2);
}

function axisOf(group, labels) {
  const spacing = smallestSpacing(group.ticks);
  let best = null;
  for (const positions of [group.ticks, middles(group.ticks)]) {
    for (const side of [-1, 1]) {
      const matched = labelsBeside({ ...group, ticks: positions }, labels, side);
      const pairs = matched.map(([tick, label]) => [tick, label.value]);
      const fit = fitScale(pairs, spacing);
      if (fit && (!best || pairs.length > best.pairs.length))
        best = { side, pairs, fit, labels: matched.map(([, l]) => l) };
    }
  }
  if (!best) return null;
  const { fit } = best;
  return {
    orientation: group.orientation,
    from: group.from,
    to: group.to,
    level: best.side > 0 ? group.to : group.from,
    ticks: group.ticks,
    side: best.side,
    pairs: best.pairs,
    labels: best.labels,
    scale: fit.scale,
    calibration: [
      [fit.p0, fit.scale === 'log' ? 10 ** fit.v0 : fit.v0],
      [fit.p1, fit.scale === 'log' ? 10 ** fit.v1 : fit.v1],
    ],
    toValue: toValueOf(fit),
  };
}

// The labelled axes, and the tick groups no label is set beside (bare: the inner
// panels' axes where panels share one, labelled on the outer panel only).
function findAxes(segments, labels) {
  const size = labels.length ? Math.max(...labels.map((l) => l.size)) : 0;
  const groups = tickGroups(segments, longestTick * size);
  const axes = [];
  const bare = [];
  for (const g of groups) {
    const axis = axisOf(g, labels);
    if (axis) axes.push(axis);
    else bare.push(g);
  }
  return { axes, bare };
}

// A bare tick group read through a labelled axis whose ticks stand at the same
// positions along it (the panels share that axis), or null. Positions agree within the
// fit tolerance of the spacing, as the labelled ticks agree with their fit.
function sharedAxis(group, axis) {
  if (group.orientation !== axis.orientation || group.ticks.length < 2) return null;
  const spacing = smallestSpacing(axis.ticks);
  const onAxis = (t) => axis.ticks.some((u) => Math.abs(u - t) <= fitTolerance * spacing);
  if (!group.ticks.every(onAxis)) return null;
  const level = axis.side > 0 ? group.to : group.from;
  return { ...axis, from: group.from, to: group.to, level, ticks: group.ticks, shared: true };
}

module.exports = { findAxes, sharedAxis, tickGroups, fitScale };
