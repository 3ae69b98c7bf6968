'use strict';

// What the trace and batch commands need from an automatic result: points in the
// order the chosen mode prints them (each series on its own), the text of the points
// and the points as one list (every series, in order) for overlays and batch lines.
const { orderPoints, chosenSort } = require('./order');
const { formatPoints } = require('./format');
const { formatAuto, severalPanels } = require('./format-auto');

// One colour read in each panel of a figure: each panel's points.
const panelPoints = (result) => !result.series && severalPanels(result) && result.panels[0].x;

// sort: the order asked for, or null to follow each series' chosen mode.
function orderResult(result, sort) {
  const one = (points) => orderPoints(points, sort ?? chosenSort(points.settings));
  if (panelPoints(result)) return { ...one(result), panels: result.panels.map(one) };
  return result.series ? { ...result, series: result.series.map(one) } : one(result);
}

function formatResult(result, format) {
  return result.settings || result.series || panelPoints(result)
    ? formatAuto(result, format)
    : formatPoints(result, format);
}

// Every series' points (or every panel's) as one list.
function flatPoints(result) {
  const lists = result.series ?? (panelPoints(result) ? result.panels : null);
  if (!lists) return result;
  const all = (key) => Float64Array.from(lists.flatMap((s) => Array.from(s[key])));
  return { x: all('x'), y: all('y'), pixelX: all('pixelX'), pixelY: all('pixelY') };
}

module.exports = { orderResult, formatResult, flatPoints };
