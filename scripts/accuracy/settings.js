'use strict';

// The two ways the accuracy run digitizes a series. As a user would: only the colour,
// exactly the truth's hex (what an eyedropper picks), nothing tuned. Baseline: the
// explicit settings the README advises, with the mode that fits the series.

function userOptions(series) {
  return { color: series.color };
}

// point_density: about 1.5 divided by the number of blobs (the README's advice).
function baselineOptions(series) {
  const fraction =
    series.mode === 'point_density' ? Math.min(1, 1.5 / Math.max(1, series.points.length)) : 0.05;
  return { color: series.color, mode: series.mode, size: 1, fraction, tolerance: 40 };
}

module.exports = { userOptions, baselineOptions };
