'use strict';

// Synthetic chart series for the end-to-end benchmark, the same pixels as
// bench/synthetic_charts.cc gives for the same chart and pixel count: whole-pixel
// coordinates, y growing downward, in row-major scan order (rows top to bottom, each
// row left to right). A chart grows by adding markers, bars or line length until
// about `pixels` pixels are painted; the histogram and the step line keep about 40
// bars or steps and are drawn finer instead.

const { modes, modeFacts } = require('../lib/modes');

// Room above the highest mark, so that no chart touches row 0.
const topMargin = 10;
const baseline = 310;

// A 32-bit linear congruential generator, bit for bit the C++ one.
function lcg(seed) {
  let state = seed >>> 0;
  return (low, high) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return low + ((state >>> 8) % (high - low + 1));
  };
}

// Painted pixels kept by row; paint that overlaps is merged when the scan is read.
class Canvas {
  constructor() {
    this.rows = [];
    this.painted = 0;
  }

  fillRect(left, top, right, bottom) {
    for (let row = top; row <= bottom; row++) {
      if (this.rows[row] === undefined) this.rows[row] = [];
      const columns = this.rows[row];
      for (let column = left; column <= right; column++) columns.push(column);
    }
    this.painted += (right - left + 1) * (bottom - top + 1);
  }

  scan() {
    const xs = [];
    const ys = [];
    this.rows.forEach((columns, row) => {
      const sorted = Int32Array.from(columns).sort();
      for (let i = 0; i < sorted.length; i++) {
        if (i > 0 && sorted[i] === sorted[i - 1]) continue;
        xs.push(sorted[i]);
        ys.push(row);
      }
    });
    return { x: Float64Array.from(xs), y: Float64Array.from(ys) };
  }
}

function gridColumns(count) {
  let columns = 1;
  while (columns * columns < count) columns++;
  return columns;
}

const clamp = (value, low, high) => Math.min(Math.max(value, low), high);

function markers(pixels) {
  const between = lcg(1);
  const canvas = new Canvas();
  const count = Math.floor((pixels + 24) / 25);
  const columns = gridColumns(count);
  for (let i = 0; i < count; i++) {
    const left = (i % columns) * 14 + between(0, 3);
    const markerTop = topMargin + Math.floor(i / columns) * 14 + between(0, 3);
    canvas.fillRect(left, markerTop, left + 4, markerTop + 4);
  }
  return canvas.scan();
}

// A line 3 pixels thick through vertices `step` pixels apart whose heights walk at
// random; with markers, a 7 x 7 square sits on every vertex.
function walkLine(seed, step, withMarkers, pixels) {
  const between = lcg(seed);
  const canvas = new Canvas();
  let level = 200;
  for (let vertexX = 3; canvas.painted < pixels; vertexX += step) {
    const next = clamp(level + between(-40, 40), 0, 400);
    for (let t = 0; t < step; t++) {
      const here = topMargin + 4 + Math.floor((level * (step - t) + next * t) / step);
      const there = topMargin + 4 + Math.floor((level * (step - t - 1) + next * (t + 1)) / step);
      canvas.fillRect(
        vertexX + t,
        Math.min(here, there) - 1,
        vertexX + t,
        Math.max(here, there) + 1,
      );
    }
    if (withMarkers)
      canvas.fillRect(vertexX - 3, topMargin + 1 + level, vertexX + 3, topMargin + 7 + level);
    level = next;
  }
  return canvas.scan();
}

function verticalBars(pixels) {
  const between = lcg(4);
  const canvas = new Canvas();
  for (let left = 0; canvas.painted < pixels; left += 24) {
    canvas.fillRect(left, baseline - between(20, 300), left + 15, baseline);
  }
  return canvas.scan();
}

function horizontalBars(pixels) {
  const between = lcg(5);
  const canvas = new Canvas();
  for (let barTop = topMargin; canvas.painted < pixels; barTop += 24) {
    canvas.fillRect(0, barTop, between(20, 300) - 1, barTop + 15);
  }
  return canvas.scan();
}

// Histogram bars and steps are told apart by height changes measured against the
// total variation along the series, so these two charts keep about the same number of
// marks at every size and grow finer instead: every length is `unit` pixels, the
// largest whole unit for which about `marks` marks still reach the pixel count.
function drawingUnit(pixels, pixelsPerMark, marks) {
  let unit = 1;
  while ((unit + 1) * (unit + 1) * pixelsPerMark * marks <= pixels) unit++;
  return unit;
}

// Touching bars 12 units wide whose heights walk at random from 10 to 300 units.
function histogram(pixels) {
  const between = lcg(6);
  const canvas = new Canvas();
  const unit = drawingUnit(pixels, 1800, 40);
  let height = 150;
  for (let left = 0; canvas.painted < pixels; left += 12 * unit) {
    height = clamp(height + between(-60, 60), 10, 300);
    canvas.fillRect(left, baseline * unit - height * unit, left + 12 * unit - 1, baseline * unit);
  }
  return canvas.scan();
}

// Steps 30 units wide and 3 thick; a riser 3 wide joins each step to the one before.
function stepLine(pixels) {
  const between = lcg(7);
  const canvas = new Canvas();
  const unit = drawingUnit(pixels, 390, 40);
  let previous = 0;
  for (let left = 0; canvas.painted < pixels; left += 30 * unit) {
    const level = (topMargin + between(0, 300)) * unit;
    if (left > 0) {
      canvas.fillRect(
        left,
        Math.min(previous, level),
        left + 3 * unit - 1,
        Math.max(previous, level) + 3 * unit - 1,
      );
    }
    canvas.fillRect(left, level, left + 30 * unit - 1, level + 3 * unit - 1);
    previous = level;
  }
  return canvas.scan();
}

// Discs of radius 4 (49 pixels) on a jittered grid 16 pixels apart.
function blobs(pixels) {
  const between = lcg(8);
  const canvas = new Canvas();
  const count = Math.floor((pixels + 48) / 49);
  const columns = gridColumns(count);
  for (let i = 0; i < count; i++) {
    const centreX = 4 + (i % columns) * 16 + between(0, 5);
    const centreY = topMargin + 4 + Math.floor(i / columns) * 16 + between(0, 5);
    for (let dy = -4; dy <= 4; dy++) {
      let half = 0;
      while ((half + 1) * (half + 1) + dy * dy <= 16) half++;
      canvas.fillRect(centreX - half, centreY + dy, centreX + half, centreY + dy);
    }
  }
  return canvas.scan();
}

const charts = {
  markers,
  polyline: (pixels) => walkLine(2, 16, false, pixels),
  markers_line: (pixels) => walkLine(3, 24, true, pixels),
  vertical_bars: verticalBars,
  horizontal_bars: horizontalBars,
  histogram,
  step_line: stepLine,
  blobs,
};

// The chart each mode is measured on.
const modeCharts = Object.fromEntries(modes.map((mode) => [mode, modeFacts[mode].kind]));

// Paint that overlaps (markers on a line, risers on steps) counts once: a chart that
// falls short is painted again for proportionally more.
function makeChart(name, pixels) {
  const paint = charts[name];
  if (paint === undefined) throw new Error(`unknown chart "${name}"`);
  const chart = paint(pixels);
  const drawn = chart.x.length;
  if (drawn > 0 && drawn < pixels - Math.floor(pixels / 100))
    return paint(Math.floor((pixels * pixels) / drawn));
  return chart;
}

module.exports = { makeChart, modeCharts, chartNames: Object.keys(charts) };
