'use strict';

// Text forms of what automatic digitizing found: one series with its chosen settings
// (json adds them beside the points, with how many leading points are markers), or every series with a `series` column (its
// colour) in csv and tsv, and one record per series in json.
const { formatPoints, labelText } = require('./format');

// How many leading points are markers, where markers and their line were traced apart.
function markers({ markerCount }) {
  return markerCount === undefined ? {} : { markerCount };
}

function number(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

// A point on a categorical axis carries its category as label.
function jsonPoints({ x, y, label }) {
  return Array.from(x, (v, i) => ({
    x: Number.isFinite(v) ? Number(number(v)) : null,
    y: Number.isFinite(y[i]) ? Number(number(y[i])) : null,
    ...(label ? { label: label[i] } : {}),
  }));
}

function formatSeries(result, format) {
  if (format === 'json') {
    const series = result.series.map((s) => ({
      series: s.color,
      settings: s.settings,
      ...markers(s),
      points: jsonPoints(s),
    }));
    return `${JSON.stringify({ series })}\n`;
  }
  const separator = format === 'tsv' ? '\t' : ',';
  const labelled = result.series.some((s) => s.label);
  const lines = [['series', 'x', 'y', ...(labelled ? ['label'] : [])].join(separator)];
  for (const s of result.series) {
    for (let i = 0; i < s.x.length; i++) {
      const label = labelled ? [labelText(s.label ? s.label[i] : '', separator)] : [];
      lines.push([s.color, number(s.x[i]), number(s.y[i]), ...label].join(separator));
    }
  }
  return `${lines.join('\n')}\n`;
}

function formatAuto(result, format) {
  if (result.series) return formatSeries(result, format);
  if (format !== 'json' || !result.settings) return formatPoints(result, format);
  const record = { points: jsonPoints(result), settings: result.settings, ...markers(result) };
  return `${JSON.stringify(record)}\n`;
}

module.exports = { formatAuto };
