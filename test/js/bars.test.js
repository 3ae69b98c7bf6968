'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

// Whole-pixel rectangles {left, right, top, bottom}, inclusive; y grows downward.
const verticalBars = [
  { left: 0, right: 2, top: 5, bottom: 9 },
  { left: 5, right: 7, top: 2, bottom: 9 },
  { left: 10, right: 12, top: 7, bottom: 9 },
];
const horizontalBars = [
  { left: 0, right: 8, top: 14, bottom: 15 },
  { left: 0, right: 4, top: 18, bottom: 19 },
  { left: 0, right: 11, top: 22, bottom: 23 },
];

// The bars' pixels as a scan finds them: row by row, left to right.
function rowMajorPixels(bars) {
  const xs = [];
  const ys = [];
  for (let y = 0; y <= 23; y++) {
    for (let x = 0; x <= 12; x++) {
      if (bars.some((b) => b.left <= x && x <= b.right && b.top <= y && y <= b.bottom)) {
        xs.push(x);
        ys.push(y);
      }
    }
  }
  return { xs, ys };
}

const { xs, ys } = rowMajorPixels([...verticalBars, ...horizontalBars]);

// Bars come in the order of their first pixel: the tall middle bar starts highest.
// Vertical reading: (mean x, top y); horizontal reading: (right x, mean y).
const vertical = [6, 1, 11, 4, 2, 5.5, 2, 5, 7, 14, 18, 22];
const horizontal = [7, 2, 12, 8, 4, 11, 5.5, 7, 8, 14.5, 18.5, 22.5];

const modes = [
  ['bar_vertical-fission', vertical],
  ['bar_vertical-horizontal', vertical],
  ['bar_horizontal-fission', horizontal],
  ['bar_horizontal-horizontal', horizontal],
];

for (const [mode, expected] of modes) {
  test(`${mode} reads one point per bar in the order of the bars`, () => {
    assert.deepStrictEqual(trace(xs, ys, xs.length, 1, mode, 0.05), expected);
  });

  test(`${mode} gives an empty array for no pixels`, () => {
    assert.deepStrictEqual(trace([], [], 0, 1, mode, 0.05), []);
  });
}
