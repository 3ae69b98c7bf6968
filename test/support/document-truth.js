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
const readJson = (name) => JSON.parse(fs.readFileSync(path.join(folder, name), 'utf8'));
// The data of the plain kinds, and the drawn whisker ends and box numbers of the
// evidence kinds.
const truth = { ...readJson('data.json'), ...readJson('evidence.json') };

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
      kind: /-(markers|lines|bars|log|errorbars|errorlines|barerrors|boxes|hboxes|notched|shared|triangles|linemarks)\./.exec(
        name,
      )[1],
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

// A series by its legend name, or its colour; a chart of one series drawn in one other
// colour (matplotlib's black boxes) by that.
function matchSeries(series, t, drawn) {
  return (
    series.find((s) => s.name === t.name) ??
    series.find((s) => hexDistance(s.color, t.color) < 8) ??
    (drawn === 1 && series.length === 1 ? series[0] : undefined)
  );
}

// The whisker ends of truth point k against read point i: each drawn end read, none
// read that was not drawn.
function checkWhiskers(t, k, read, i, shares, problems, measure) {
  for (const [key, share] of Object.entries(shares)) {
    const wanted = t[key]?.[k];
    const got = read[key]?.[i];
    if (wanted === undefined) {
      if (Number.isFinite(got))
        problems.push(`series ${t.name}: a ${key} end read at ${t.x[k]}, none drawn`);
    } else if (!Number.isFinite(got))
      problems.push(`series ${t.name}: ${key} end at ${t.x[k]} not read`);
    else measure(share(got, wanted));
  }
}

const boxKeys = ['min', 'q1', 'median', 'q3', 'max'];

function checkBoxes(t, read, shareX, shareY, keys, problems, measure) {
  const boxes = read.boxes ?? [];
  if (boxes.length !== t.position.length)
    problems.push(`series ${t.name}: ${boxes.length} boxes read, ${t.position.length} drawn`);
  const [across, along] =
    read.boxOrientation === 'horizontal' ? [shareY, shareX] : [shareX, shareY];
  t.position.forEach((position, k) => {
    const box = boxes.find((b) => across(b.position, position) < 1e-3);
    if (!box) {
      problems.push(`series ${t.name}: no box at ${position}`);
      return;
    }
    measure(across(box.position, position));
    for (const key of keys) {
      if (Number.isFinite(box[key])) measure(along(box[key], t[key][k]));
      else problems.push(`box at ${position}: no ${key} read`);
    }
    if (!keys.includes('mean') && Number.isFinite(box.mean))
      problems.push(`box at ${position}: a mean read, none drawn`);
    if (box.outliers.length !== t.outliers[k].length)
      problems.push(
        `box at ${position}: ${box.outliers.length} outliers read, ${t.outliers[k].length} drawn`,
      );
    else {
      const sorted = [...t.outliers[k]].sort((a, b) => a - b);
      [...box.outliers].sort((a, b) => a - b).forEach((v, j) => measure(along(v, sorted[j])));
    }
  });
}

// The data a kind of chart draws, where another kind's: triangles mark the markers'
// points, a line with error bars the error bars', horizontal boxes the boxes'.
const drawnFrom = {
  triangles: 'markers',
  errorlines: 'errorbars',
  hboxes: 'boxes',
  notched: 'boxes',
};
// The kinds of box plots, and those whose points carry whisker ends.
const boxKinds = new Set(['boxes', 'hboxes', 'notched']);
const whiskered = new Set(['errorbars', 'errorlines', 'barerrors']);

// One chart's reading checked: { name, problems: [text], worst (share of span),
// allowed (share of span), points }.
function checkChart(chart, result) {
  if (chart.kind === 'shared') return checkSharedPanels(chart, result);
  if (chart.kind === 'linemarks') return checkLineWithMarkers(chart, result);
  return checkReading(chart, result, truth[drawnFrom[chart.kind] ?? chart.kind]);
}

// Lines with a marker at every point: the line itself holds every point, those its
// writer left out between collinear segments put back at their markers.
function checkLineWithMarkers(chart, result) {
  const lines = { ...result, series: result.series.filter((s) => s.kind === 'line') };
  const read = checkReading({ ...chart, kind: 'lines', keepsCollinear: true }, lines, truth.lines);
  const markers = result.series.filter((s) => s.kind === 'markers').length;
  if (markers !== truth.lines.length)
    read.problems.push(`${markers} marker series read, ${truth.lines.length} drawn`);
  return read;
}

// Panels side by side that share an axis, series k of the markers drawn in panel k: each
// panel read as a chart of its own, through its own axes.
function checkSharedPanels(chart, result) {
  const drawn = truth.markers;
  const panels = result.panels ?? [];
  const parts = drawn.map((t, k) =>
    checkReading(
      { ...chart, kind: 'markers' },
      {
        calibration: panels[k]?.axes ?? result.calibration,
        series: result.series.filter((s) => s.panel === k),
      },
      [t],
    ),
  );
  const problems = parts.flatMap((p, k) => p.problems.map((text) => `panel ${k}: ${text}`));
  if (panels.length !== drawn.length)
    problems.unshift(`${panels.length} panels read, ${drawn.length} drawn`);
  return {
    name: chart.name,
    problems,
    worst: Math.max(...parts.map((p) => p.worst)),
    allowed: Math.min(...parts.map((p) => p.allowed)),
    points: parts.reduce((n, p) => n + p.points, 0),
  };
}

function checkReading(chart, result, expected) {
  const problems = [];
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
  const measure = (error) => {
    worst = Math.max(worst, error);
    points++;
  };
  // Values along one axis as shares of its span.
  const share = (axis) => (a, b) => Math.abs(scaled(axis, a) - scaled(axis, b)) / span(axis);
  for (const t of expected) {
    const read = matchSeries(result.series, t, expected.length);
    if (!read) {
      problems.push(`series ${t.name} not found`);
      continue;
    }
    // Every chart of the suite but the box plots draws a legend: each series is named.
    if (!boxKinds.has(chart.kind) && read.name !== t.name)
      problems.push(`series ${t.name} read as ${read.name ?? 'unnamed'}`);
    if (boxKinds.has(chart.kind)) {
      // Only the horizontal boxes show their means.
      const keys = chart.kind === 'hboxes' ? [...boxKeys, 'mean'] : boxKeys;
      checkBoxes(t, read, share(ax), share(ay), keys, problems, measure);
      continue;
    }
    const wanted = t.x
      .map((x, i) => [x, t.y[i], i])
      .filter(
        ([, , i]) =>
          !(
            dropsCollinear.test(chart.name) &&
            chart.kind === 'lines' &&
            !chart.keepsCollinear &&
            collinearMiddle(t, i)
          ),
      );
    if (read.x.length !== wanted.length)
      problems.push(`series ${t.name}: ${read.x.length} points read, ${wanted.length} drawn`);
    for (const [x, y, k] of wanted) {
      let best = Infinity;
      let nearest = -1;
      for (let i = 0; i < read.x.length; i++) {
        const error = Math.max(share(ax)(read.x[i], x), share(ay)(read.y[i], y));
        if (error < best) [best, nearest] = [error, i];
      }
      measure(best);
      if (whiskered.has(chart.kind) && nearest >= 0)
        checkWhiskers(
          t,
          k,
          read,
          nearest,
          { lower: share(ay), upper: share(ay), left: share(ax), right: share(ax) },
          problems,
          measure,
        );
    }
  }
  const extra = result.series.filter(
    (s) => !expected.some((t) => matchSeries([s], t, expected.length)),
  );
  for (const s of extra)
    problems.push(
      `a series that was not drawn: ${s.name ?? s.color} (${s.kind}, ${s.x.length} points)`,
    );
  // No box on a chart that draws none (a bar with a line across it).
  if (!boxKinds.has(chart.kind) && result.series.some((s) => s.boxes))
    problems.push('boxes read, none drawn');
  // No whisker is read on a chart that draws none (a line's segment, a stem, a tick).
  if (!whiskered.has(chart.kind)) {
    for (const s of result.series) {
      const ends = ['lower', 'upper', 'left', 'right'].filter((k) => s[k]?.some(Number.isFinite));
      if (ends.length)
        problems.push(`series ${s.name ?? s.color}: ${ends.join(', ')} read, none drawn`);
    }
  }
  if (worst > allowed)
    problems.push(`error ${worst.toExponential(2)} of the span, above ${allowed.toExponential(2)}`);
  return { name: chart.name, problems, worst, allowed, points };
}

module.exports = { chartFiles, checkChart, refusedAxes, truth };
