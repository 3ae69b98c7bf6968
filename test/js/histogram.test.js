'use strict';

// One histogram drawn as whole-pixel bar silhouettes, read back as one point per bar.
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

// Pixels of every column from its top down to the common base, in row-major order.
function silhouette(tops, base) {
  const xs = [];
  const ys = [];
  for (let y = Math.min(...tops); y <= base; y++) {
    tops.forEach((top, x) => {
      if (top <= y) {
        xs.push(x);
        ys.push(y);
      }
    });
  }
  return { xs, ys };
}

function readBars(xs, ys, size) {
  const flat = trace(xs, ys, xs.length, size, 'histogram', 0.05);
  const half = flat.length / 2;
  return { x: flat.slice(0, half), y: flat.slice(half) };
}

test('three touching bars give their middles and heights', () => {
  // Bars of six columns with tops at y 30, 20 and 36 above a base at y 40: 222 pixels.
  const tops = [...Array(6).fill(30), ...Array(6).fill(20), ...Array(6).fill(36)];
  const { xs, ys } = silhouette(tops, 40);
  assert.strictEqual(xs.length, 222);
  // Compartments of width 2: [0, 2], (2, 4], ..., (16, 18]. The tops by compartment are
  // (0, 30) (3, 30) | (6, 20) (7, 20) (9, 20) (11, 20) | (13, 36) (15, 36) (17, 36): a
  // compartment on two bars has the higher one's first pixel as its top. The total
  // variation is 10 + 16 = 26, so both jumps (38 and 62 percent) part the bars.
  assert.deepStrictEqual(readBars(xs, ys, 2), { x: [1.5, 8.5, 15], y: [30, 20, 36] });
});

test('more compartments than a 32-bit count are refused with a RangeError', () => {
  assert.throws(() => trace([0, 1e300], [0, 0], 2, 1e-300, 'histogram', 0.05), {
    name: 'RangeError',
    message: /from 0 to 1\.0000000000000001e\+300 in steps of 1e-300/,
  });
  assert.throws(() => trace([0, Infinity], [0, 0], 2, 1, 'histogram', 0.05), RangeError);
});
