'use strict';

const { categoryLabels } = require('../shared/category-labels');
const { timeText } = require('./label-date');

// The dates of the points on a time axis calibrated from its labels, as ISO 8601 text at
// the axis's kind (2021-03-01, 2021-03-01T12:30, 12:30); null without one.
function timeLabels(points, calibration) {
  const name = ['x', 'y'].find(
    (axis) => calibration?.[axis]?.scale === 'time' && calibration[axis].source === 'auto',
  );
  if (!name) return null;
  const { timeKind } = calibration[name];
  return Array.from(points[name], (value) => timeText(value, timeKind));
}

// The result with a label list beside its points (each series' points, for several) when
// an axis is categorical (the category of each point) or a time axis (its date).
function withCategoryLabels(result, calibration) {
  const labelled = (points) => {
    const label =
      categoryLabels(points.pixelX, points.pixelY, calibration) ?? timeLabels(points, calibration);
    return label ? { ...points, label } : points;
  };
  return result.series ? { ...result, series: result.series.map(labelled) } : labelled(result);
}

module.exports = { categoryLabels, withCategoryLabels };
