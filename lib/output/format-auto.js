'use strict';

// Text forms of what automatic digitizing found: one series with its chosen settings
// (json adds them beside the points, with how many leading points are markers), or every
// series with a `series` column (its legend name, or its colour where none was read) in
// csv and tsv, and one record per series in json; a figure of several panels leads with
// a `panel` column. Evidence adds its columns (lower, upper, ...); a box plot prints its
// boxes (json: beside the points).
const { formatPoints } = require('./format');
const {
  numberText,
  evidenceColumns,
  formatBoxes,
  formatSeriesList,
  tracedJson,
} = require('../shared/points-text');

// How many leading points are markers, where markers and their line were traced apart.
function markers({ markerCount }) {
  return markerCount === undefined ? {} : { markerCount };
}

const jsonNumber = (v) => (Number.isFinite(v) ? Number(numberText(v)) : null);

// The boxes of a box plot, numbers as printed, each with the category of its point.
function labelledBoxes({ boxes, label }) {
  return boxes.map((box, i) => ({
    ...Object.fromEntries(
      Object.entries(box).map(([key, v]) => [
        key,
        Array.isArray(v) ? v.map(jsonNumber) : jsonNumber(v),
      ]),
    ),
    ...(label ? { label: label[i] } : {}),
  }));
}

function evidenceOf(s) {
  return {
    ...Object.fromEntries(evidenceColumns.filter((key) => s[key]).map((key) => [key, s[key]])),
    ...(s.boxes ? { boxes: labelledBoxes(s) } : {}),
  };
}

// A figure read panel by panel says each row's panel.
const severalPanels = (result) => (result.panels?.length ?? 0) > 1;

function formatSeries(result, format) {
  const list = result.series.map((s) => ({
    ...(severalPanels(result) ? { panel: s.panel } : {}),
    series: s.name ?? s.color,
    ...(format === 'json' && s.name ? { color: s.color } : {}),
    ...(format === 'json' ? { settings: s.settings, ...markers(s) } : {}),
    x: s.x,
    y: s.y,
    ...(s.label ? { label: s.label } : {}),
    ...evidenceOf(s),
  }));
  return formatSeriesList(list, format);
}

// One colour read in every panel of a figure: a record of points per panel.
function formatPanels(result, format) {
  const list = result.panels.map((p) => ({
    panel: p.panel,
    ...(format === 'json' && p.settings ? { settings: p.settings, ...markers(p) } : {}),
    x: p.x,
    y: p.y,
    ...(p.label ? { label: p.label } : {}),
    ...evidenceOf(p),
  }));
  return formatSeriesList(list, format, 'panels');
}

function formatAuto(result, format) {
  if (result.series) return formatSeries(result, format);
  if (severalPanels(result) && result.panels[0].x) return formatPanels(result, format);
  if (format !== 'json' || !result.settings) {
    return result.boxes ? formatBoxes(labelledBoxes(result), format) : formatPoints(result, format);
  }
  return tracedJson(result, result);
}

module.exports = { formatAuto, evidenceOf, severalPanels };
