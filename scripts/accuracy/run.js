'use strict';

// Digitizes every series of the given charts and scores what comes back. A series that
// cannot be digitized (a capability still missing, an error) is a failed row with the
// error's first line, never a crash.
const api = require('../..');
const { scoreSeries } = require('./score');
const { scoreAxis, reportedAxes } = require('./axes');
const { userOptions, baselineOptions } = require('./settings');

function firstLine(error) {
  return String((error && error.message) || error).split('\n')[0];
}

function pixelPoints(result) {
  return Array.from(result.pixelX, (x, i) => [x, result.pixelY[i]]);
}

async function digitizeSeries(chart, series, baseline) {
  const options = baseline ? baselineOptions(series) : userOptions(series);
  const row = { chart: chart.name, kind: series.kind, color: series.color, mode: series.mode };
  try {
    const result = await api.digitize(chart.file, options);
    return {
      ...row,
      result,
      score: scoreSeries(pixelPoints(result), series, chart.truth.plotArea, result),
    };
  } catch (error) {
    return { ...row, reason: firstLine(error) };
  }
}

async function axisRows(chart, digitized) {
  let reported = null;
  let reason = null;
  const started = process.hrtime.bigint();
  try {
    reported = await reportedAxes(api, chart.file, digitized);
  } catch (error) {
    reason = firstLine(error);
  }
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return ['x', 'y'].map((name) => {
    const truthAxis = chart.truth.axes[name];
    const row = { chart: chart.name, axis: name, scale: truthAxis.scale, seconds };
    if (reason) return { ...row, state: 'failed', reason };
    if (!reported) return { ...row, state: 'not available' };
    return { ...row, source: reported.source, ...scoreAxis(truthAxis, reported.axes[name]) };
  });
}

// options.baseline: today's explicit settings instead of the colour alone;
// options.axes: also score the automatic calibration.
async function runCharts(charts, { baseline = false, axes = !baseline } = {}) {
  const series = [];
  const axesRows = [];
  for (const chart of charts) {
    const rows = [];
    for (const truth of chart.truth.series) rows.push(await digitizeSeries(chart, truth, baseline));
    if (axes) axesRows.push(...(await axisRows(chart, rows.find((r) => r.result)?.result)));
    series.push(...rows.map(({ result: _result, ...row }) => row));
  }
  if (axes && typeof api.stopOcr === 'function') await api.stopOcr();
  return { series, axes: axesRows };
}

module.exports = { runCharts };
