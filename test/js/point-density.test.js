'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

// Row-major pixels of filled discs on a canvas: the scan order a caller gets from an image.
function discs(width, height, list) {
  const xs = [];
  const ys = [];
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++)
      if (list.some(([cx, cy, r]) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r)) {
        xs.push(x);
        ys.push(y);
      }
  return { xs, ys };
}

// Five blobs of radius 2 and 3. The first pixel is the top of the (10, 5) disc; with
// fraction 0.5 (k = 56 of 112 distances) its radius averages the 28 in-disc distances,
// at most 6, and the 28 nearest of the rest, between 28 and 35, so it lies between 14
// and 21. Every seed (the top of a disc, reached in row-major order) therefore takes
// its whole disc (within 6 pixels) and nothing of the discs still untaken (all more
// than 27 away). A symmetric disc of whole pixels has its centre as exact mean.
const blobs = [
  [10, 5, 3],
  [40, 6, 2],
  [70, 5, 3],
  [25, 30, 3],
  [60, 32, 2],
];

test("point_density gives one centroid per blob, in the order of the blobs' first pixels", () => {
  const { xs, ys } = discs(90, 40, blobs);
  const result = trace(xs, ys, xs.length, 1, 'point_density', 0.5);
  const firstPixel = (b) => (b[1] - b[2]) * 1000 + b[0];
  const ordered = [...blobs].sort((a, b) => firstPixel(a) - firstPixel(b));
  assert.deepStrictEqual(result, [...ordered.map((b) => b[0]), ...ordered.map((b) => b[1])]);
});

test('point_density does not read the size parameter', () => {
  const { xs, ys } = discs(90, 40, blobs);
  const reference = trace(xs, ys, xs.length, 1, 'point_density', 0.05);
  for (const size of [0, 7, -3, NaN])
    assert.deepStrictEqual(trace(xs, ys, xs.length, size, 'point_density', 0.05), reference);
});

test('point_density with fraction 0 gives one NaN pair per pixel', () => {
  const { xs, ys } = discs(12, 12, [[5, 5, 2]]);
  const result = trace(xs, ys, xs.length, 1, 'point_density', 0);
  assert.strictEqual(result.length, 2 * xs.length);
  assert.ok(result.every(Number.isNaN));
});

test('point_density of no pixels is an empty array', () => {
  assert.deepStrictEqual(trace([], [], 0, 1, 'point_density', 0.05), []);
});
