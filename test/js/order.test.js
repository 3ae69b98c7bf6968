'use strict';

// How the command orders printed points: ascending in one data coordinate, ties and
// NaN (last) in traced order, pixel positions moving with their points.
const test = require('node:test');
const assert = require('node:assert');
const { orderPoints, defaultSort } = require('../../lib/output/order');

const points = {
  x: Float64Array.from([3, NaN, 1, 1, -Infinity, NaN]),
  y: Float64Array.from([0, 1, 2, 3, 4, 5]),
  pixelX: Float64Array.from([30, 0, 10, 11, -1, 7]),
  pixelY: Float64Array.from([100, 101, 102, 103, 104, 105]),
  width: 40,
};

test('sorts by the chosen coordinate, NaN last, ties in traced order', () => {
  const sorted = orderPoints(points, 'x');
  assert.deepStrictEqual([...sorted.x], [-Infinity, 1, 1, 3, NaN, NaN]);
  assert.deepStrictEqual([...sorted.y], [4, 2, 3, 0, 1, 5]);
  assert.deepStrictEqual([...sorted.pixelX], [-1, 10, 11, 30, 0, 7]);
  assert.deepStrictEqual([...sorted.pixelY], [104, 102, 103, 100, 101, 105]);
  assert.strictEqual(sorted.width, 40);
  assert.strictEqual(orderPoints(points, 'none'), points);
  assert.deepStrictEqual([...orderPoints(points, 'y').y], [0, 1, 2, 3, 4, 5]);
});

test('lines, step graphs and histograms keep the traced order by default', () => {
  const table = [
    ['points-fission', 'x'],
    ['points-horizontal', 'x'],
    ['bar_vertical-fission', 'x'],
    ['bar_vertical-horizontal', 'x'],
    ['point_density', 'x'],
    ['bar_horizontal-fission', 'y'],
    ['bar_horizontal-horizontal', 'y'],
    ['curves-fission', 'none'],
    ['curves-horizontal', 'none'],
    ['points_curves-fission', 'none'],
    ['histogram', 'none'],
    ['step_size_graph', 'none'],
  ];
  for (const [mode, sort] of table) assert.strictEqual(defaultSort(mode), sort, mode);
});
