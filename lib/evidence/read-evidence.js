'use strict';

// What a chart shows beyond one point per mark: error bars on markers and bars, box
// plots, a confidence band around a line, the segments of stacked bars. Each reader is
// native (src/evidence/); this module asks the ones that fit the series' traced kind and
// keeps an answer only when most marks carry it, so a chart without them reads as before.
const addon = require('../addon');
const { quarterTurn } = require('./quarter-turn');
const { marksUnderLegend } = require('./under-legend');

const rgbArray = (rgb) => [...rgb];
const hex = (rgb) => '#' + rgb.map((c) => Math.round(c).toString(16).padStart(2, '0')).join('');

// Most of the marks: one mark of a series may hide its whisker behind another's.
const most = (count, of) => of > 0 && count * 2 >= of;
// Three in four: a steep line through a marker now and then looks like a whisker.
const mostMarks = (count, of) => of > 0 && count * 4 >= of * 3;

function baseRequest(layout, rgb) {
  return { inner: layout.inner, background: layout.backgroundRgb, color: rgbArray(rgb) };
}

// The share of the series' pixels inside the boxes' extents: a box plot's ink is its
// boxes, where a marker chart with a box-like mark or two has most of its ink elsewhere.
// The boxes stand side by side in the order of their position, so each pixel is held to
// the nearest one or two of them: n log k for n pixels and k boxes.
function shareInBoxes(pixels, boxes, vertical) {
  const positions = boxes.map((b) => b.position);
  const within = (b, across, along) =>
    Math.abs(across - b.position) <= b.width / 2 + 1 &&
    along >= Math.min(b.min, b.max) - 1 &&
    along <= Math.max(b.min, b.max) + 1;
  let inside = 0;
  for (let i = 0; i < pixels.xs.length; i++) {
    const across = vertical ? pixels.xs[i] : pixels.ys[i];
    const along = vertical ? pixels.ys[i] : pixels.xs[i];
    const k = firstAtLeast(positions, across);
    if ([k - 1, k].some((j) => j >= 0 && j < boxes.length && within(boxes[j], across, along))) {
      inside++;
    }
  }
  return pixels.xs.length ? inside / pixels.xs.length : 0;
}

// The index of the first sorted value at least `value` (the length when there is none).
function firstAtLeast(sorted, value) {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (sorted[middle] < value) low = middle + 1;
    else high = middle;
  }
  return low;
}

async function readBoxes(image, layout, rgb, mask) {
  const found = await addon.evidenceAsync(image, {
    kind: 'boxes',
    ...baseRequest(layout, rgb),
    gridlines: layout.gridlines.map((g) => g.box),
    gridlineColors: layout.gridlines.map((g) => g.rgb),
  });
  if (!most(found.whiskered, found.boxes.length)) return null;
  // The colour model may take no pixel of a thin JPEG outline the reader still sees.
  const pixels = mask.pixels;
  if (pixels.xs.length && shareInBoxes(pixels, found.boxes, found.vertical) < 0.5) return null;
  const orientation = found.vertical ? 'vertical' : 'horizontal';
  return {
    kind: 'box plot',
    boxes: found.boxes,
    vertical: found.vertical,
    // The boxes' own pixels of the colour, where the colour model took none of a thin outline.
    selected: Math.max(pixels.xs.length, found.colorPixels),
    reasons: [
      `box plot: ${found.boxes.length} ${orientation} boxes showing ${hex(rgb)}, each a body with whiskers through its middle (line width ${found.stroke} px)`,
    ],
  };
}

function centresOf(mask, traced, kind) {
  if (kind === 'vertical bars') return { xs: traced.pixelX, ys: traced.pixelY, onBars: true };
  const blobs = mask.markerBlobs;
  const n = blobs.length / 7;
  const xs = new Float64Array(n);
  const ys = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    xs[i] = blobs[i * 7 + 5];
    ys[i] = blobs[i * 7 + 6];
  }
  return { xs, ys, onBars: false };
}

// The median marker area of the mask's markers, 0 without any.
function typicalMarker(mask) {
  const areas = [];
  for (let i = 4; i < mask.markerBlobs.length; i += 7) areas.push(mask.markerBlobs[i]);
  areas.sort((a, b) => a - b);
  return areas.length ? areas[areas.length >> 1] : 0;
}

// The whiskers from each centre, in the colour given over the background given.
function whiskersOf(image, layout, rgb, background, centres, stroke) {
  return addon.evidenceAsync(image, {
    kind: 'errorBars',
    ...baseRequest(layout, rgb),
    background,
    stroke,
    onBars: centres.onBars,
    xs: Float64Array.from(centres.xs),
    ys: Float64Array.from(centres.ys),
  });
}

// Two readings of whiskers, the second's marks after the first's.
function joined(a, b) {
  if (!b) return a;
  const both = (key) => Float64Array.from([...a[key], ...b[key]]);
  return {
    ...a,
    lower: both('lower'),
    upper: both('upper'),
    left: both('left'),
    right: both('right'),
    vertical: a.vertical + b.vertical,
    horizontal: a.horizontal + b.horizontal,
  };
}

async function readErrorBars(image, layout, rgb, mask, traced, kind) {
  const centres = centresOf(mask, traced, kind);
  // A bar's thickness is no line width: the reader measures the whiskers instead.
  const stroke = centres.onBars ? 0 : mask.strokeWidth || 1;
  // Markers under a translucent legend, which the mask leaves out.
  const hidden = centres.onBars
    ? null
    : marksUnderLegend(image, layout.legendBox, rgb, typicalMarker(mask));
  const n = centres.xs.length + (hidden ? hidden.xs.length : 0);
  if (n === 0) return null;
  const seen = await whiskersOf(image, layout, rgb, layout.backgroundRgb, centres, stroke);
  const under = hidden
    ? await whiskersOf(
        image,
        layout,
        hidden.shade,
        hidden.face,
        { ...hidden, onBars: false },
        stroke,
      )
    : null;
  const found = joined(seen, under);
  const vertical = mostMarks(found.vertical, n);
  const horizontal = mostMarks(found.horizontal, n);
  if (!vertical && !horizontal) return null;
  const marks = centres.onBars ? 'bars' : 'markers';
  const directions = [vertical && 'vertical', horizontal && 'horizontal'].filter(Boolean);
  const legend = hidden ? ` (${hidden.xs.length} under the legend)` : '';
  return {
    kind: 'error bars',
    points: {
      pixelX: Float64Array.from([...centres.xs, ...(hidden?.xs ?? [])]),
      pixelY: Float64Array.from([...centres.ys, ...(hidden?.ys ?? [])]),
      pixelLower: vertical ? found.lower : null,
      pixelUpper: vertical ? found.upper : null,
      pixelLeft: horizontal ? found.left : null,
      pixelRight: horizontal ? found.right : null,
    },
    reasons: [
      `error bars: ${Math.max(found.vertical, found.horizontal)} of ${n} ${marks}${legend} carry ${directions.join(' and ')} whiskers in ${hex(seen.color)}, each walked from its centre to where it ends on background`,
    ],
  };
}

// A band is wider than its line: its mean height over the points that have one.
function meanHeight(found) {
  let sum = 0;
  let count = 0;
  for (let i = 0; i < found.lower.length; i++) {
    const height = found.lower[i] - found.upper[i];
    if (Number.isFinite(height)) ((sum += height), count++);
  }
  return count ? sum / count : 0;
}

// The line one point a pixel column: the middle of the column's run of the series'
// pixels, where it has one run (a column that a marker, a legend swatch or a second
// stretch of the line shares has more, and is left out). Pixels come in row-major order.
function lineColumns({ xs, ys }) {
  const runs = new Map();
  for (let i = 0; i < xs.length; i++) {
    const run = runs.get(xs[i]);
    if (!run) runs.set(xs[i], { top: ys[i], bottom: ys[i], count: 1 });
    else ((run.bottom = ys[i]), run.count++);
  }
  const columns = [...runs].filter(([, r]) => r.bottom - r.top + 1 === r.count);
  columns.sort((a, b) => a[0] - b[0]);
  return {
    pixelX: Float64Array.from(columns, ([x]) => x),
    pixelY: Float64Array.from(columns, ([, r]) => (r.top + r.bottom) / 2),
  };
}

// The chart's other series colours (its inks that are no grey), whose bands may overlap
// this one's: farther from the colour than a JPEG shade of it.
function otherColours(layout, rgb) {
  const far = (other) => Math.hypot(...other.map((c, i) => c - rgb[i])) > 60;
  return layout.inks.filter((ink) => !ink.grey && far(ink.rgb)).map((ink) => rgbArray(ink.rgb));
}

async function readBand(image, layout, rgb, mask) {
  const traced = lineColumns(mask.pixels);
  const n = traced.pixelX.length;
  if (n === 0) return null;
  const found = await addon.evidenceAsync(image, {
    kind: 'band',
    ...baseRequest(layout, rgb),
    otherColors: otherColours(layout, rgb),
    stroke: mask.strokeWidth || 1,
    xs: Float64Array.from(traced.pixelX),
    ys: Float64Array.from(traced.pixelY),
  });
  if (!most(found.pointsWithBand, n) || meanHeight(found) < 4 * (mask.strokeWidth || 1))
    return null;
  return {
    kind: 'band',
    points: { ...traced, pixelLower: found.lower, pixelUpper: found.upper },
    reasons: [
      `band: ${found.pointsWithBand} of ${n} points of the line lie in a fill of its colour at opacity ${found.alpha.toFixed(2)}; its edges read per point`,
    ],
  };
}

async function readSegments(image, layout, rgb, traced) {
  const n = traced.pixelX.length;
  if (n === 0) return null;
  const found = await addon.evidenceAsync(image, {
    kind: 'segments',
    ...baseRequest(layout, rgb),
    xs: Float64Array.from(traced.pixelX),
    ys: Float64Array.from(traced.pixelY),
  });
  if (!most(found.stacked, n)) return null;
  return {
    kind: 'stacked bars',
    points: { pixelX: traced.pixelX, pixelY: found.tops, pixelBase: found.bottoms },
    reasons: [
      `stacked bars: ${found.stacked} of ${n} bars touch a segment of another colour; each segment from its bottom to its top`,
    ],
  };
}

// Bars that an error bar drawn down their middle cut in two halves: the mask's pieces
// side by side with one top and one bottom and a gap no wider than a stroke between
// them (an error bar's line, far narrower than the bar). Each pair becomes one bar
// again, at the middle of both, so its centre is where the error bar stands.
function joinedBars(traced, mask) {
  const blobs = [];
  for (let i = 0; i + 6 < mask.blobs.length; i += 7) blobs.push(mask.blobs.slice(i, i + 5));
  blobs.sort((a, b) => a[0] - b[0]);
  const bars = Array.from(traced.pixelX, (x, i) => ({ x, y: traced.pixelY[i], piece: null }));
  bars.sort((a, b) => a.x - b.x);
  // A sweep along x: the pieces that have begun and not ended where each bar stands.
  let next = 0;
  let open = [];
  for (const bar of bars) {
    while (next < blobs.length && blobs[next][0] <= bar.x) open.push(blobs[next++]);
    open = open.filter((p) => p[2] >= bar.x);
    bar.piece = open.find(([, y0, , y1]) => bar.y >= y0 - 1 && bar.y <= y1) ?? null;
  }
  const out = [];
  for (const bar of bars) {
    const last = out[out.length - 1];
    const [a, b] = [last?.piece, bar.piece];
    // The gap is the error bar's stroke: far narrower than either half of the bar.
    const halves =
      a &&
      b &&
      Math.abs(a[1] - b[1]) <= 1 &&
      Math.abs(a[3] - b[3]) <= 1 &&
      b[0] - a[2] - 1 <= Math.min(a[2] - a[0] + 1, b[2] - b[0] + 1) / 4;
    if (halves) {
      out[out.length - 1] = {
        x: (a[0] + b[2]) / 2,
        y: Math.min(last.y, bar.y),
        piece: [a[0], a[1], b[2], b[3]],
      };
    } else {
      out.push(bar);
    }
  }
  return { pixelX: Float64Array.from(out, (b) => b.x), pixelY: Float64Array.from(out, (b) => b.y) };
}

// Segments of horizontal stacks away from the baseline, traced as marks.
async function readTurnedSegments(image, layout, rgb, traced) {
  const turn = quarterTurn(image.width);
  const found = await readSegments(
    turn.image(image),
    turn.layout(layout),
    rgb,
    turn.points(traced),
  );
  return found && turn.back(found);
}

// Vertical bars: their error bars and the segments of a stack.
async function readBars(image, layout, rgb, mask, traced) {
  const joined = joinedBars(traced, mask);
  const segments = await readSegments(image, layout, rgb, joined);
  const bars = await readErrorBars(image, layout, rgb, mask, joined, 'vertical bars');
  if (segments && bars) {
    return {
      ...bars,
      points: { ...bars.points, pixelBase: segments.points.pixelBase },
      reasons: [...segments.reasons, ...bars.reasons],
    };
  }
  return segments || bars;
}

// The evidence of one traced series, or null. kind: the traced kind ('markers', 'line',
// 'vertical bars', ...); traced: tracePlan's points; mask: the series' analysis mask.
// A band's blend splits a line into pieces that may read as marks, so a band is sought
// before marks are; segments of a stack stand apart from the baseline and read as marks.
async function readEvidence(image, layout, rgb, mask, traced, kind) {
  const boxes = await readBoxes(image, layout, rgb, mask);
  if (boxes) return boxes;
  if (kind === 'vertical bars') return readBars(image, layout, rgb, mask, traced);
  if (kind === 'horizontal bars') {
    const turn = quarterTurn(image.width);
    const [i, l, m, t] = [
      turn.image(image),
      turn.layout(layout),
      turn.mask(mask),
      turn.points(traced),
    ];
    const found = await readBars(i, l, rgb, m, t);
    return found && turn.back(found);
  }
  if (!['markers', 'markers on a line', 'line'].includes(kind)) return null;
  return (
    // A band goes with a line; semi-transparent markers overlapping shade like one.
    (kind !== 'markers' && (await readBand(image, layout, rgb, mask))) ||
    (kind === 'markers' && (await readSegments(image, layout, rgb, traced))) ||
    (kind !== 'line' && (await readErrorBars(image, layout, rgb, mask, traced, kind))) ||
    (kind === 'markers' && (await readTurnedSegments(image, layout, rgb, traced)))
  );
}

module.exports = { readEvidence };
