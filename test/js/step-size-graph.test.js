'use strict';

// One step graph drawn as a one-pixel line, read back as its corner points.
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

// The pixels of the line in row-major order, as a scan of the image gives them.
function rowMajor(pixels) {
  const unique = [...new Map(pixels.map(([x, y]) => [`${x},${y}`, [x, y]])).values()];
  unique.sort((a, b) => a[1] - b[1] || a[0] - b[0]);
  return { xs: unique.map((p) => p[0]), ys: unique.map((p) => p[1]) };
}

function horizontal(from, to, y) {
  const pixels = [];
  for (let x = from; x <= to; x++) pixels.push([x, y]);
  return pixels;
}

function vertical(x, from, to) {
  const pixels = [];
  for (let y = from; y <= to; y++) pixels.push([x, y]);
  return pixels;
}

function readCorners(xs, ys, size) {
  const flat = trace(xs, ys, xs.length, size, 'step_size_graph', 0.05);
  const half = flat.length / 2;
  return { x: flat.slice(0, half), y: flat.slice(half) };
}

test('three steps joined by two risers give their six corners', () => {
  // Steps at y 130 (x 0..21), 20 (x 23..45) and 100 (x 47..68), risers at x 22 and 46.
  const { xs, ys } = rowMajor([
    ...horizontal(0, 21, 130),
    ...vertical(22, 20, 130),
    ...horizontal(23, 45, 20),
    ...vertical(46, 20, 100),
    ...horizontal(47, 68, 100),
  ]);
  assert.strictEqual(xs.length, 259);
  // Width 4: compartment 0 holds columns 0..4, compartment k the columns 4k+1..4k+4, 17 in
  // all. Counts 5, 4 x 4, 114, 4 x 5, 84, 4 x 5: the mean 259 / 17 gives the threshold
  // ceil(15.24 x 1.2) = 19, so compartments 5 and 11 are risers. The flat centres
  // (2, 130) (6.5, 130) .. (18.5, 130) | (26.5, 20) .. (42.5, 20) | (50.5, 100) .. (66.5, 100)
  // jump by 58 and 42 percent of 190. The risers' first pixels, at x 22 and 45, lie
  // right of the first centre and left of the last one, so the graph opens and closes
  // with its steps; the changes sit halfway between the neighbouring centres.
  assert.deepStrictEqual(readCorners(xs, ys, 4), {
    x: [2, 22.5, 22.5, 46.5, 46.5, 66.5],
    y: [130, 130, 20, 20, 100, 100],
  });
});

test('more compartments than a 32-bit count are refused with a RangeError', () => {
  assert.throws(() => trace([0, Infinity], [0, 0], 2, 1, 'step_size_graph', 0.05), {
    name: 'RangeError',
    message: /from 0 to inf in steps of 1 /,
  });
});
