'use strict';

// Every fact about the thirteen modes of trace, one row a mode, in the addon's row order.
// - kind: what one data point is drawn as (the synthetic benchmark charts use the same names).
// - grouping: how pixels are joined into objects ("fission" boxes, "horizontal" row runs,
//   "compartments" vertical strips, "clusters" around seeds).
// - sort: the order in which the command prints points by default. trace returns bars and
//   markers in group order (the scan order of each group's first pixel, so the tallest bar
//   comes first); a reader of a table expects them along the axis, while a line or a step
//   graph keeps its walk or drawing order.
// - line: whether the points are joined by a line (an overlay draws one through them).
const rows = [
  ['point_density', 'blobs', 'clusters', 'x', false],
  ['points_curves-fission', 'markers_line', 'fission', 'none', false],
  ['points_curves-horizontal', 'markers_line', 'horizontal', 'none', false],
  ['points-horizontal', 'markers', 'horizontal', 'x', false],
  ['points-fission', 'markers', 'fission', 'x', false],
  ['curves-horizontal', 'polyline', 'horizontal', 'none', true],
  ['curves-fission', 'polyline', 'fission', 'none', true],
  ['bar_horizontal-fission', 'horizontal_bars', 'fission', 'y', false],
  ['bar_vertical-fission', 'vertical_bars', 'fission', 'x', false],
  ['bar_horizontal-horizontal', 'horizontal_bars', 'horizontal', 'y', false],
  ['bar_vertical-horizontal', 'vertical_bars', 'horizontal', 'x', false],
  ['histogram', 'histogram', 'compartments', 'none', false],
  ['step_size_graph', 'step_line', 'compartments', 'none', true],
];

const modeFacts = Object.freeze(
  Object.fromEntries(
    rows.map(([name, kind, grouping, sort, line]) => [
      name,
      Object.freeze({ name, kind, grouping, sort, line }),
    ]),
  ),
);

const modes = Object.freeze(rows.map(([name]) => name));

function isLineMode(mode) {
  return modeFacts[mode]?.line === true;
}

module.exports = { modes, modeFacts, isLineMode };
