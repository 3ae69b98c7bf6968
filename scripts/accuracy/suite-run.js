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

// The panels of a chart, each with its axes, plot area and series (one for a chart of one
// panel).
function panelsOf(truth) {
  const panels = truth.panels || [{ axes: truth.axes, plotArea: truth.plotArea }];
  return panels.map((panel, k) => ({
    ...panel,
    series: truth.series.filter((s) => (s.panel ?? 0) === k),
  }));
}

function gapTo(box, x, y) {
  return Math.hypot(Math.max(box.x0 - x, 0, x - box.x1), Math.max(box.y0 - y, 0, y - box.y1));
}

// The points of a result that lie nearer to this panel's plot area than to any other's.
function inPanel(result, panels, panel) {
  if (panels.length === 1) return result;
  const keep = [];
  for (let i = 0; i < result.x.length; i++) {
    const gaps = panels.map((p) => gapTo(p.plotArea, result.pixelX[i], result.pixelY[i]));
    if (gaps.indexOf(Math.min(...gaps)) === panels.indexOf(panel)) keep.push(i);
  }
  const pick = (array) => Float64Array.from(keep, (i) => array[i]);
  const markerCount =
    result.markerCount === undefined
      ? undefined
      : keep.filter((i) => i < result.markerCount).length;
  return {
    ...result,
    x: pick(result.x),
    y: pick(result.y),
    pixelX: pick(result.pixelX),
    pixelY: pick(result.pixelY),
    markerCount,
  };
}

function scored(chart, panels, panel, series, result) {
  const own = inPanel(result, panels, panel);
  const points = truthPixels(own, panel.axes, chart.truth.degradation);
  return scoreSeries(points, series, panel.plotArea, own);
}

async function digitizePanel(chart, panels, panel, setting, found) {
  const own = found === null ? {} : { panel: found };
  if (setting === 'nothing') {
    const everything = await api.digitize(chart.file, own);
    const taken = matchByColour(panel.series, everything.series || []);
    return panel.series.map((s, i) =>
      taken.has(i)
        ? { score: scored(chart, panels, panel, s, taken.get(i)) }
        : { reason: 'no series of its colour found' },
    );
  }
  const extra = {
    ...(setting === 'axes' ? givenAxes(panel.axes, chart.truth.degradation) : {}),
    ...own,
  };
  const out = [];
  for (const s of panel.series) {
    try {
      const result = await api.digitize(chart.file, { color: s.color, ...extra });
      out.push({ score: scored(chart, panels, panel, s, result) });
    } catch (error) {
      out.push({ reason: firstLine(error) });
    }
  }
  return out;
}

const boxOf = ([x0, y0, x1, y1]) => ({ x0, y0, x1, y1 });

function overlap(a, b) {
  const w = Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0);
  const h = Math.min(a.y1, b.y1) - Math.max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// For each true panel, the panel analyze() lists over its plot area (null: none, or a
// chart of one panel, read whole).
async function foundPanels(chart, panels) {
  if (panels.length === 1) return [null];
  const listed = (await api.analyze(chart.file)).panels || [];
  return panels.map((panel) => {
    const best = listed
      .map((p) => ({ index: p.panel, area: overlap(boxOf(p.plotArea), panel.plotArea) }))
      .sort((a, b) => b.area - a.area)[0];
    return best && best.area > 0 ? best.index : null;
  });
}

// Outcomes in the truth's series order.
async function digitizeAll(chart, setting) {
  const panels = panelsOf(chart.truth);
  const found = await foundPanels(chart, panels);
  const byPanel = [];
  for (const [k, panel] of panels.entries())
    byPanel.push(await digitizePanel(chart, panels, panel, setting, found[k]));
  const next = panels.map(() => 0);
  return chart.truth.series.map((s) => byPanel[s.panel ?? 0][next[s.panel ?? 0]++]);
}

// An axis read once for a figure of several panels is right when it is right for one.
function classifyPanels(truth, name, found) {
  const order = ['right', 'unconfident', 'wrong'];
  const outcomes = panelsOf(truth).map((p) => classifyAxis(p.axes[name], found));
  return outcomes.sort((a, b) => order.indexOf(a.outcome) - order.indexOf(b.outcome))[0];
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
  let names = legendNames(chart.truth, null);
  try {
    const analysis = await api.analyze(chart.file);
    names = legendNames(chart.truth, analysis.legend);
    axes = ['x', 'y'].map((name) => ({
      ...facts,
      axis: name,
      scale: chart.truth.axes[name].scale,
      ...classifyPanels(chart.truth, name, analysis.axes && analysis.axes[name]),
    }));
  } catch (error) {
    axes = ['x', 'y'].map((name) => ({
      ...facts,
      axis: name,
      outcome: 'unconfident',
      detail: firstLine(error),
    }));
  }
  return { rows, axes, names };
}

const plainText = (text) =>
  String(text ?? '')
    .trim()
    .toLowerCase();

// Each true legend entry with a label, read right when the entry found nearest in colour
// has that name.
function legendNames(truth, found) {
  const entries = ((truth.legend && truth.legend.entries) || []).filter((e) => e.label);
  const taken = matchByColour(entries, (found && found.entries) || []);
  return entries.map((e, i) => ({
    label: e.label,
    read: taken.has(i) ? (taken.get(i).name ?? null) : null,
    right: taken.has(i) && plainText(taken.get(i).name) === plainText(e.label),
  }));
}

async function runSuite(charts) {
  const series = [];
  const axes = [];
  const names = [];
  for (const chart of charts) {
    const out = await chartRows(chart);
    series.push(...out.rows);
    axes.push(...out.axes);
    names.push(...out.names.map((n) => ({ chart: chart.name, ...n })));
  }
  if (typeof api.stopOcr === 'function') await api.stopOcr();
  return { series, axes, names };
}

module.exports = { runSuite, settings };
