'use strict';

// Digitizes every series of the renderers suite in three settings and reads its axes:
//   axes:    the colour and both axes given (the truth's span ends with their values)
//   colour:  only the colour
//   nothing: nothing given; each true series takes the found series nearest in colour
// Found data values are placed through the truth's own transforms, so a wrong or missing
// calibration costs the points it moves; a category coordinate is scored in pixels.
const api = require('../..');
const { scoreSeries } = require('./score');
const { truthPixels, givenAxes } = require('./truth-map');
const { classifyAxis } = require('./axis-class');

const settings = Object.freeze(['axes', 'colour', 'nothing']);

// Farthest a found series' colour may lie from the true one (RGB distance) and still be
// taken for it: JPEG and palette shades move a colour by a few tens, another series of the
// palette lies farther.
const colourReach = 90;

function firstLine(error) {
  return String((error && error.message) || error).split('\n')[0];
}

function rgb(hex) {
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

function colourDistance(a, b) {
  const [p, q] = [rgb(a), rgb(b)];
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Each true series takes the nearest unclaimed found series within colourReach.
function matchByColour(truthSeries, found) {
  const pairs = [];
  truthSeries.forEach((s, i) =>
    found.forEach((f, j) => {
      const d = colourDistance(s.color, f.color);
      if (d <= colourReach) pairs.push({ i, j, d });
    }),
  );
  pairs.sort((a, b) => a.d - b.d);
  const taken = new Map();
  const used = new Set();
  for (const { i, j } of pairs) {
    if (taken.has(i) || used.has(j)) continue;
    taken.set(i, found[j]);
    used.add(j);
  }
  return taken;
}

function scored(chart, series, result) {
  const points = truthPixels(result, chart.truth.axes, chart.truth.degradation);
  return scoreSeries(points, series, chart.truth.plotArea, result);
}

async function digitizeAll(chart, setting) {
  const series = chart.truth.series;
  if (setting === 'nothing') {
    const all = await api.digitize(chart.file);
    const taken = matchByColour(series, all.series || []);
    return series.map((s, i) =>
      taken.has(i)
        ? { score: scored(chart, s, taken.get(i)) }
        : { reason: 'no series of its colour found' },
    );
  }
  const extra = setting === 'axes' ? givenAxes(chart.truth.axes) : {};
  const out = [];
  for (const s of series) {
    try {
      const result = await api.digitize(chart.file, { color: s.color, ...extra });
      out.push({ score: scored(chart, s, result) });
    } catch (error) {
      out.push({ reason: firstLine(error) });
    }
  }
  return out;
}

async function chartRows(chart) {
  const facts = {
    chart: chart.name,
    renderer: chart.truth.renderer,
    condition: chart.truth.condition,
  };
  const rows = chart.truth.series.map((s) => ({
    ...facts,
    kind: s.kind,
    color: s.color,
    scores: {},
  }));
  for (const setting of settings) {
    let outcome;
    try {
      outcome = await digitizeAll(chart, setting);
    } catch (error) {
      outcome = rows.map(() => ({ reason: firstLine(error) }));
    }
    outcome.forEach((o, k) => (rows[k].scores[setting] = o));
  }
  let axes;
  try {
    const analysis = await api.analyze(chart.file);
    axes = ['x', 'y'].map((name) => ({
      ...facts,
      axis: name,
      scale: chart.truth.axes[name].scale,
      ...classifyAxis(chart.truth.axes[name], analysis.axes && analysis.axes[name]),
    }));
  } catch (error) {
    axes = ['x', 'y'].map((name) => ({
      ...facts,
      axis: name,
      outcome: 'unconfident',
      detail: firstLine(error),
    }));
  }
  return { rows, axes };
}

async function runSuite(charts) {
  const series = [];
  const axes = [];
  for (const chart of charts) {
    const out = await chartRows(chart);
    series.push(...out.rows);
    axes.push(...out.axes);
  }
  if (typeof api.stopOcr === 'function') await api.stopOcr();
  return { series, axes };
}

module.exports = { runSuite, settings };
