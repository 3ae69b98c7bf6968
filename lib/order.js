'use strict';

// The order in which the command prints points. trace returns them in group order
// (for bars and markers, the scan order of each group's first pixel, so the tallest
// bar comes first); a reader of a table expects bars and markers along the axis, while
// a line or a step graph must keep its walk or drawing order.
const sortKeys = Object.freeze(['x', 'y', 'none']);

function defaultSort(mode) {
  if (mode.startsWith('bar_horizontal-')) return 'y';
  if (mode.startsWith('points-') || mode.startsWith('bar_vertical-') || mode === 'point_density') {
    return 'x';
  }
  return 'none';
}

// The same points, with their pixel positions, ascending in the data value that `sort`
// names; equal values and NaN (last) keep their order.
function orderPoints(points, sort) {
  if (sort === 'none') return points;
  const key = points[sort];
  const order = Array.from(key, (_, i) => i).sort((a, b) => {
    const [ka, kb] = [key[a], key[b]];
    if (Number.isNaN(ka) || Number.isNaN(kb)) return Number.isNaN(ka) - Number.isNaN(kb) || a - b;
    return ka === kb ? a - b : ka < kb ? -1 : 1;
  });
  const pick = (list) => Float64Array.from(order, (i) => list[i]);
  return { ...points, x: pick(points.x), y: pick(points.y), pixelX: pick(points.pixelX),
    pixelY: pick(points.pixelY) };
}

module.exports = { sortKeys, defaultSort, orderPoints };
