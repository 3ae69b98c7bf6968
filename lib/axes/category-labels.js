'use strict';

const { categoryLabels } = require('../shared/category-labels');

// The result with a label list beside its points (each series' points, for several) when
// an axis is categorical.
function withCategoryLabels(result, calibration) {
  const labelled = (points) => {
    const label = categoryLabels(points.pixelX, points.pixelY, calibration);
    return label ? { ...points, label } : points;
  };
  return result.series ? { ...result, series: result.series.map(labelled) } : labelled(result);
}

module.exports = { categoryLabels, withCategoryLabels };
