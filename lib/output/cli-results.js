'use strict';

// What the trace and batch commands need from an automatic result: points in the
// order the chosen mode prints them (each series on its own), the text of the points
// and the points as one list (every series, in order) for overlays and batch lines.
const { orderPoints, chosenSort } = require('./order');
const { formatPoints } = require('./format');
const { formatAuto } = require('./format-auto');

// sort: the order asked for, or null to follow each series' chosen mode.
function orderResult(result, sort) {
  const one = (points) => orderPoints(points, sort ?? chosenSort(points.settings));
  return result.series ? { ...result, series: result.series.map(one) } : one(result);
}

function formatResult(result, format) {
  return result.settings || result.series
    ? formatAuto(result, format)
    : formatPoints(result, format);
}

function flatPoints(result) {
  if (!result.series) return result;
  const all = (key) => Float64Array.from(result.series.flatMap((s) => Array.from(s[key])));
  return { x: all('x'), y: all('y'), pixelX: all('pixelX'), pixelY: all('pixelY') };
}

module.exports = { orderResult, formatResult, flatPoints };
