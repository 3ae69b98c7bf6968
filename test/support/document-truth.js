'use strict';

// The vector sample suite (samples/documents/charts) against the data that drew it:
// each chart's series matched by legend name (or colour), each drawn point to its
// data point, the error measured as a share of the axis span. Each producer writes
// coordinates to its own grid (in points); a point and the two ticks that calibrate
// its axis may each sit half a grid step off, so a reading is exact when its error is
// within one and a half grid steps of the axis length, or 1e-6 of the span where the
// file holds more digits than that.
const fs = require('node:fs');
const path = require('node:path');

const folder = path.join(__dirname, '..', '..', 'samples', 'documents');
const truth = JSON.parse(fs.readFileSync(path.join(folder, 'data.json'), 'utf8'));

// Grid steps in points (SVG: user units), from what each producer writes.
const grids = [
  [/^matplotlib-.*\.pdf$/, 0],
  [/^matplotlib-.*\.svg$/, 1e-6],
  [/^r-pdf-/, 0.01],
  [/^ggplot2-/, 0.01],
  [/^r-cairo-/, 1 / 256],
  [/^gnuplot-.*\.pdf$/, 1 / 256],
  [/^gnuplot-.*\.svg$/, 0.01],
  [/^libreoffice-/, 72 / 2540],
  // Ghostscript writes hundredths of a tenth of a point.
  [/^ghostscript-/, 0.001],
];
// Vertices that cairo drops: the middle of three collinear points.
const dropsCollinear = /^r-cairo-/;
const refusedAxes = /^r-svg-/;

function chartFiles() {
  return fs
    .readdirSync(path.join(folder, 'charts'))
    .filter((f) => /\.(pdf|svg)$/.test(f))
    .sort()
    .map((name) => ({
      name,
      file: path.join(folder, 'charts', name),
      kind: /-(markers|lines|bars|log)\./.exec(name)[1],
    }));
}

function gridOf(name) {
  return grids.find(([pattern]) => pattern.test(name))?.[1] ?? 0;
}

function collinearMiddle(s, i) {
  if (i === 0 || i === s.x.length - 1) return false;
  const cross =
    (s.x[i] - s.x[i - 1]) * (s.y[i + 1] - s.y[i]) - (s.y[i] - s.y[i - 1]) * (s.x[i + 1] - s.x[i]);
  return Math.abs(cross) < 1e-12;
}

function hexDistance(a, b) {
  const n = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
  const [p, q] = [n(a), n(b)];
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// One chart's reading checked: { name, problems: [text], worst (share of span),
// allowed (share of span), points }.
function checkChart(chart, result) {
  const problems = [];
  const expected = truth[chart.kind];
  // On a log axis values and spans are compared as their logarithms.
  const scaled = (axis, v) => (axis.scale === 'log' ? Math.log10(v) : v);
  const span = (axis) =>
    Math.abs(scaled(axis, axis.calibration[1][1]) - scaled(axis, axis.calibration[0][1]));
  const length = (axis) => Math.abs(axis.calibration[1][0] - axis.calibration[0][0]);
  const { x: ax, y: ay } = result.calibration;
  for (const [name, axis] of [
    ['x', ax],
    ['y', ay],
  ]) {
    if (axis.source !== 'text' || axis.labels.length < 2)
      problems.push(`${name} axis not calibrated from its text`);
    const wanted = chart.kind === 'log' && name === 'y' ? 'log' : 'linear';
    if (axis.scale !== wanted) problems.push(`${name} axis read as ${axis.scale}, drawn ${wanted}`);
  }
  const grid = gridOf(chart.name);
  const allowed = Math.max(
    1e-6,
    (1.5 * grid) / Math.min(length(ax) * (span(ax) / span(ax)), length(ay)),
  );
  let worst = 0;
  let points = 0;
  for (const t of expected) {
    const read =
      result.series.find((s) => s.name === t.name) ??
      result.series.filter((s) => hexDistance(s.color, t.color) < 8)[0];
    if (!read) {
      problems.push(`series ${t.name} not found`);
      continue;
    }
    const wanted = t.x
      .map((x, i) => [x, t.y[i], i])
      .filter(
        ([, , i]) =>
          !(dropsCollinear.test(chart.name) && chart.kind === 'lines' && collinearMiddle(t, i)),
      );
    if (read.x.length !== wanted.length)
      problems.push(`series ${t.name}: ${read.x.length} points read, ${wanted.length} drawn`);
    for (const [x, y] of wanted) {
      let best = Infinity;
      for (let i = 0; i < read.x.length; i++) {
        const dx = Math.abs(scaled(ax, read.x[i]) - scaled(ax, x)) / span(ax);
        const dy = Math.abs(scaled(ay, read.y[i]) - scaled(ay, y)) / span(ay);
        best = Math.min(best, Math.max(dx, dy));
      }
      worst = Math.max(worst, best);
      points++;
    }
  }
  const extra = result.series.filter(
    (s) => !expected.some((t) => t.name === s.name || hexDistance(s.color, t.color) < 8),
  );
  for (const s of extra)
    problems.push(
      `a series that was not drawn: ${s.name ?? s.color} (${s.kind}, ${s.x.length} points)`,
    );
  if (worst > allowed)
    problems.push(`error ${worst.toExponential(2)} of the span, above ${allowed.toExponential(2)}`);
  return { name: chart.name, problems, worst, allowed, points };
}

module.exports = { chartFiles, checkChart, refusedAxes, truth };
