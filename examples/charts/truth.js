'use strict';

// The sample charts' true data and how far an extraction lies from it. Used by the
// demo and by the end-to-end tests.
//   loadCharts()             every chart JSON of this directory, with its image path
//   expectedPoints(chart)    the points an exact extraction gives, in data units
//   pointErrors(chart, p)    for each found point, its distance from the truth
//   digitizeOptions(chart)   the options of digitize that the chart names
//   problems(chart, p)       what lies outside the chart's stated accuracy (none: [])
// Distances are in data units: to the nearest true point for point charts (markers,
// bars, blobs, step corners), vertically to the true line for line charts.
const fs = require('node:fs');
const path = require('node:path');

function loadCharts() {
  return fs
    .readdirSync(__dirname)
    .filter((file) => file.endsWith('.json'))
    .sort()
    .map((file) => {
      const chart = JSON.parse(fs.readFileSync(path.join(__dirname, file), 'utf8'));
      return {
        ...chart,
        name: path.basename(file, '.json'),
        imagePath: path.join(__dirname, chart.image),
      };
    });
}

function digitizeOptions(chart) {
  const keys = ['color', 'tolerance', 'mode', 'size', 'fraction', 'xAxis', 'yAxis', 'logX', 'logY'];
  return Object.fromEntries(
    keys.filter((key) => chart[key] !== undefined).map((key) => [key, chart[key]]),
  );
}

// A step graph's corners: each level at its start and at its end.
function expectedPoints(chart) {
  if (chart.compare !== 'steps') return chart.data;
  return chart.data.flatMap(([x, y], i) => {
    const right = i + 1 < chart.data.length ? chart.data[i + 1][0] : chart.end;
    return [
      [x, y],
      [right, y],
    ];
  });
}

// The true line's height at x; beyond the ends, the height of the nearer end.
function lineAt(data, x) {
  if (x <= data[0][0]) return data[0][1];
  for (let i = 1; i < data.length; i++) {
    const [x0, y0] = data[i - 1];
    const [x1, y1] = data[i];
    if (x <= x1) return y0 + ((x - x0) * (y1 - y0)) / (x1 - x0);
  }
  return data[data.length - 1][1];
}

function nearest(expected, x, y) {
  let best = null;
  for (const [ex, ey] of expected) {
    const distance = Math.hypot(x - ex, y - ey);
    if (!best || distance < best.distance) best = { distance, dx: x - ex, dy: y - ey, ey };
  }
  return best;
}

function pointErrors(chart, points) {
  const expected = expectedPoints(chart);
  return Array.from(points.x, (x, i) => {
    const y = points.y[i];
    return chart.compare === 'line'
      ? Math.abs(y - lineAt(chart.data, x))
      : nearest(expected, x, y).distance;
  });
}

function meanError(chart, points) {
  const errors = pointErrors(chart, points);
  return errors.length ? errors.reduce((sum, e) => sum + e, 0) / errors.length : NaN;
}

function withinY(chart, dy, y) {
  return chart.relative
    ? Math.abs(dy) <= chart.accuracy.y * Math.abs(y)
    : Math.abs(dy) <= chart.accuracy.y;
}

function lineProblems(chart, points) {
  const { data, accuracy } = chart;
  const found = [];
  if (points.x.length < data.length)
    found.push(`only ${points.x.length} points along a line of ${data.length}`);
  Array.from(points.x, (x, i) => {
    const y = points.y[i];
    const outside = x < data[0][0] - accuracy.x || x > data[data.length - 1][0] + accuracy.x;
    if (outside || !withinY(chart, y - lineAt(data, x), lineAt(data, x))) {
      found.push(`point (${x}, ${y}) is off the line`);
    }
  });
  return found;
}

function pointProblems(chart, points) {
  const expected = expectedPoints(chart);
  const found = [];
  if (points.x.length !== expected.length) {
    found.push(`found ${points.x.length} points, expected ${expected.length}`);
  }
  for (const [ex, ey] of expected) {
    const hit = Array.from(points.x).some(
      (x, i) => Math.abs(x - ex) <= chart.accuracy.x && withinY(chart, points.y[i] - ey, ey),
    );
    if (!hit) found.push(`no point near (${ex}, ${ey})`);
  }
  return found;
}

function problems(chart, points) {
  return chart.compare === 'line' ? lineProblems(chart, points) : pointProblems(chart, points);
}

module.exports = { loadCharts, digitizeOptions, expectedPoints, pointErrors, meanError, problems };
