'use strict';

// The pixels of one series colour in an analysed chart: coverage unmixing against the
// plot's background and gridlines, the other inks of the chart as competitors, the
// legend left out, short occlusions bridged, and the mask split into markers and
// stroke. Pixels come back in row-major order, as the horizontal grouping expects.
const addon = require('../addon');

// Inks this close to the series colour are the same ink seen through noise.
const sameInk = 48;
const black = [0, 0, 0];

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// A lighter shade of the series (a blend of it and the background) is the series, not a
// competitor.
function isShadeOf(rgb, target, background) {
  const span = target.map((v, i) => v - background[i]);
  const length2 = span.reduce((sum, v) => sum + v * v, 0);
  if (length2 < 1) return false;
  const t = rgb.reduce((sum, v, i) => sum + (v - background[i]) * span[i], 0) / length2;
  if (t <= 0 || t >= 1) return false;
  const nearest = background.map((v, i) => v + t * span[i]);
  return distance(rgb, nearest) <= Math.min(56, Math.max(16, 0.22 * Math.sqrt(length2)));
}

// Where a semi-transparent series overlaps another ink q, the overlap is the series
// seen through q (q drawn under it), or q's pure colour over the series (q drawn on
// top); both lie half-way from the series colour to a colour made from q.
function isOverlapOf(rgb, target, inks, background) {
  for (const q of inks) {
    if (distance(q, rgb) < sameInk || distance(q, target) < sameInk) continue;
    const candidates = [
      q,
      q.map((v, i) => 2 * v - background[i]),
      target.map((v, i) => v + q[i] - background[i]),
    ];
    for (const far of candidates) {
      const span = far.map((v, i) => v - target[i]);
      const length2 = span.reduce((sum, v) => sum + v * v, 0);
      if (length2 < 1) continue;
      const s = rgb.reduce((sum, v, i) => sum + (v - target[i]) * span[i], 0) / length2;
      const nearest = target.map((v, i) => v + s * span[i]);
      if (s >= 0.3 && s <= 0.7 && distance(rgb, nearest) <= 20) return true;
    }
  }
  return false;
}

// The angle between two inks seen from the background: a JPEG ghost of the series (its
// thin strokes faded toward grey) lies within a few degrees of it, other series further.
function sameHue(rgb, target, background) {
  const a = rgb.map((v, i) => v - background[i]);
  const b = target.map((v, i) => v - background[i]);
  const dot = a.reduce((sum, v, i) => sum + v * b[i], 0);
  const norms = Math.hypot(...a) * Math.hypot(...b);
  return norms > 0 && dot / norms >= Math.cos((18 * Math.PI) / 180);
}

function inkRequest(layout, target, jpeg) {
  const backgrounds = [layout.backgroundRgb];
  const others = [];
  const add = (list, rgb) => {
    if (!list.some((known) => distance(known, rgb) < 8)) list.push(rgb);
  };
  add(backgrounds, layout.pageBackgroundRgb);
  for (const band of layout.gridlines) add(backgrounds, band.rgb);
  const competitors = [
    ...layout.inks.map((ink) => ink.rgb),
    ...layout.spines.map((band) => band.rgb),
    black,
  ];
  const overlaps = [];
  const inks = layout.inks.filter((ink) => !ink.grey).map((ink) => ink.rgb);
  for (const rgb of competitors) {
    if (distance(rgb, target) < sameInk || isShadeOf(rgb, target, layout.backgroundRgb)) continue;
    if (jpeg && sameHue(rgb, target, layout.backgroundRgb)) continue;
    if (backgrounds.some((known) => distance(known, rgb) < 8)) continue;
    add(isOverlapOf(rgb, target, inks, layout.backgroundRgb) ? overlaps : others, rgb);
  }
  return { backgrounds, others, overlaps };
}

function maxGapOf(layout) {
  return Math.max(3, Math.round(0.02 * Math.min(layout.width, layout.height)));
}

// A legend is mostly its face: a "frame" filled with the series colour is a shape of the
// series (a bar whose JPEG edges look like four lines), not a legend. Sampled on a grid
// of at most 32 x 32 points.
function filledWith(image, [x0, y0, x1, y1], target) {
  const step = (a, b) => Math.max(1, Math.floor((b - a) / 32));
  let inside = 0;
  let samples = 0;
  for (let y = y0; y <= y1; y += step(y0, y1)) {
    for (let x = x0; x <= x1; x += step(x0, x1)) {
      const at = 4 * (y * image.width + x);
      const rgb = [image.data[at], image.data[at + 1], image.data[at + 2]];
      samples++;
      if (distance(rgb, target) < sameInk) inside++;
    }
  }
  return inside > 0.5 * samples;
}

function legendMargin(box) {
  return [box[0] - 2, box[1] - 2, box[2] + 2, box[3] + 2];
}

// options.box replaces the inner plot area; options.keepLegend reads the legend too;
// options.leftOut adds boxes to leave out. run: the native call, analysisSeriesAsync for
// a promise of the mask made on the runtime's thread pool.
function seriesPixels(image, layout, target, options = {}, run = addon.analysisSeries) {
  const jpeg = image.format === 'jpeg';
  const { backgrounds, others, overlaps } = inkRequest(layout, target, jpeg);
  const legendBox =
    layout.legendBox && !filledWith(image, layout.legendBox, target) ? layout.legendBox : null;
  const legend = legendBox && !options.keepLegend ? [legendMargin(legendBox)] : [];
  const leftOut = [...legend, ...(options.leftOut || [])];
  return run(image, {
    color: target,
    backgrounds,
    others,
    overlaps,
    chromaLoss: jpeg,
    box: options.box || layout.inner,
    background: layout.backgroundRgb,
    leftOut,
    maxGap: options.bridge === false ? 0 : maxGapOf(layout),
  });
}

// Seven numbers a blob in the native table: box, pixel count, centroid.
function blobsOf(table) {
  const blobs = [];
  for (let i = 0; i < table.length; i += 7) {
    blobs.push({
      x0: table[i],
      y0: table[i + 1],
      x1: table[i + 2],
      y1: table[i + 3],
      pixels: table[i + 4],
      cx: table[i + 5],
      cy: table[i + 6],
    });
  }
  return blobs;
}

module.exports = { seriesPixels, blobsOf, distance, isOverlapOf };
