'use strict';

// Text forms of what automatic digitizing found: one series with its chosen settings
// (json adds them beside the points, with how many leading points are markers), or every series with a `series` column (its
// colour) in csv and tsv, and one record per series in json.
const { formatPoints } = require('./format');
const { numberText, formatSeriesList } = require('../shared/points-text');

// How many leading points are markers, where markers and their line were traced apart.
function markers({ markerCount }) {
  return markerCount === undefined ? {} : { markerCount };
}

// A point on a categorical axis carries its category as label.
function jsonPoints({ x, y, label }) {
  return Array.from(x, (v, i) => ({
    x: Number.isFinite(v) ? Number(numberText(v)) : null,
    y: Number.isFinite(y[i]) ? Number(numberText(y[i])) : null,
    ...(label ? { label: label[i] } : {}),
  }));
}

function formatSeries(result, format) {
  const list = result.series.map((s) => ({
    series: s.color,
    ...(format === 'json' ? { settings: s.settings, ...markers(s) } : {}),
    x: s.x,
    y: s.y,
    ...(s.label ? { label: s.label } : {}),
  }));
  return formatSeriesList(list, format);
}

function formatAuto(result, format) {
  if (result.series) return formatSeries(result, format);
  if (format !== 'json' || !result.settings) return formatPoints(result, format);
  const record = { points: jsonPoints(result), settings: result.settings, ...markers(result) };
  return `${JSON.stringify(record)}\n`;
}

module.exports = { formatAuto };
