'use strict';

// The suite's scan turned by 1.83 degrees (mpl-bmh-markers-line-scan.jpg), its truth, and
// where a data point lies on it: the clean chart's pixel, turned about the image centre as
// the generator turned it.
const path = require('node:path');

const chart = path.join(
  __dirname,
  '..',
  '..',
  '..',
  'samples',
  'renderers',
  'mpl-bmh-markers-line-scan.jpg',
);
const truth = require(chart.replace(/\.jpg$/, '.json'));

function pixelOf(x, y) {
  const { x: ax, y: ay } = truth.axes;
  const turn = (truth.degradation.rotateDegrees * Math.PI) / 180;
  const [cx, cy] = truth.degradation.centre;
  const dx = ax.transform.offset + ax.transform.slope * x - cx;
  const dy = ay.transform.offset + ay.transform.slope * y - cy;
  return [
    cx + dx * Math.cos(turn) + dy * Math.sin(turn),
    cy - dx * Math.sin(turn) + dy * Math.cos(turn),
  ];
}

// Gridline crossings at the plot's corners, as a person would pick them, with the
// markers of the first series as [x, y] and the axes' spans.
const corners = [
  [0, 2],
  [10, 2],
  [0, 10],
  [10, 10],
];
const spans = ['x', 'y'].map((a) => truth.axes[a].dataRange[1] - truth.axes[a].dataRange[0]);

// The truth markers of `series` with no found point within half a percent of each span.
function missedMarkers(series, found) {
  return series.points.filter(
    (p) =>
      !found.some(
        ([x, y]) => Math.abs(x - p.x) < 0.005 * spans[0] && Math.abs(y - p.y) < 0.005 * spans[1],
      ),
  );
}

module.exports = { chart, truth, pixelOf, corners, missedMarkers };
