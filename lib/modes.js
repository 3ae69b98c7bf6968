'use strict';

// The thirteen mode names of trace, and the modes whose points are joined by a line
// (a curve or a step graph) rather than standing alone (markers, bars, blobs).
const modes = Object.freeze([
  'point_density',
  'points_curves-fission',
  'points_curves-horizontal',
  'points-horizontal',
  'points-fission',
  'curves-horizontal',
  'curves-fission',
  'bar_horizontal-fission',
  'bar_vertical-fission',
  'bar_horizontal-horizontal',
  'bar_vertical-horizontal',
  'histogram',
  'step_size_graph',
]);

const lineModes = new Set(['curves-horizontal', 'curves-fission', 'step_size_graph']);

function isLineMode(mode) {
  return lineModes.has(mode);
}

module.exports = { modes, isLineMode };
