'use strict';

// The pure functions the page and the command share for values at chosen x and for the
// calibration of a rotated scan.
const test = require('node:test');
const assert = require('node:assert');
const { parseAtX, valuesAtX } = require('../../lib/shared/values-at-x');
const { affineCalibration } = require('../../lib/shared/affine-calibration');

const specs = [
  ['a regular step, stop included', '0:1:0.25', [0, 0.25, 0.5, 0.75, 1]],
  ['a step that does not reach stop', '0:1:0.3', [0, 0.3, 0.6, 0.8999999999999999]],
  ['tenths without a running sum', '0:1:0.1', Array.from({ length: 11 }, (_, i) => i * 0.1)],
  ['a list', '1,2,5', [1, 2, 5]],
  ['a list with negatives and spaces', '-1, 0.5 ,3', [-1, 0.5, 3]],
  ['a zero step', '0:1:0', null],
  ['stop before start', '1:0:0.1', null],
  ['an empty item', '1,,2', null],
  ['a word', '1,two', null],
  ['too many values', '0:1:0.000001', null],
];
for (const [label, text, expected] of specs) {
  test(`parseAtX: ${label}`, () => assert.deepStrictEqual(parseAtX(text), expected));
}

// A line traced out of order (as a walk along it may list it): 0 -> 0, 2 -> 4, 3 -> 1.
const line = { x: [2, 0, 3, NaN], y: [4, 0, 1, 7] };
const at = [
  ['a traced point', 2, 4],
  ['halfway between two', 1, 2],
  ['a quarter of the way', 2.25, 3.25],
  ['the first end', 0, 0],
  ['the last end', 3, 1],
  ['before the line', -0.5, NaN],
  ['after the line', 3.5, NaN],
];
for (const [label, x, y] of at) {
  test(`valuesAtX: ${label}`, () => {
    assert.ok(Object.is(valuesAtX(line, [x]).y[0], y), `${valuesAtX(line, [x]).y[0]}`);
  });
}

test('affineCalibration: three ticks of a scan rotated by 3 degrees give every value', () => {
  // A chart whose data (x, y) lies at pixel R * (40 x, -25 y) + (100, 400), R a turn of 3°.
  const turn = (3 * Math.PI) / 180;
  const pixelOf = ([x, y]) => [
    100 + Math.cos(turn) * 40 * x + Math.sin(turn) * 25 * y,
    400 + Math.sin(turn) * 40 * x - Math.cos(turn) * 25 * y,
  ];
  const marks = [
    [0, 0],
    [10, 0],
    [0, 10],
  ].map((value) => ({ at: pixelOf(value), value }));
  const map = affineCalibration(marks);
  for (const value of [
    [5, 5],
    [7.5, 2],
    [-1, 12],
  ]) {
    const [px, py] = pixelOf(value);
    assert.ok(Math.abs(map.x(px, py) - value[0]) < 1e-9, `x of ${value}`);
    assert.ok(Math.abs(map.y(px, py) - value[1]) < 1e-9, `y of ${value}`);
  }
  assert.ok(map.residual < 1e-9);
});

test('affineCalibration: a fourth click off by a pixel is shared out, and said', () => {
  const marks = [
    { at: [0, 100], value: [0, 0] },
    { at: [100, 100], value: [10, 0] },
    { at: [0, 0], value: [0, 10] },
    { at: [101, 0], value: [10, 10] },
  ];
  const map = affineCalibration(marks);
  assert.ok(Math.abs(map.x(50, 50) - 5) < 0.05 && Math.abs(map.y(50, 50) - 5) < 0.05);
  assert.ok(map.residual > 0.01 && map.residual < 0.1, `residual ${map.residual}`);
});

const unfit = [
  [
    'two points',
    [
      { at: [0, 0], value: [0, 0] },
      { at: [1, 1], value: [1, 1] },
    ],
  ],
  [
    'three points on one line',
    [
      { at: [0, 0], value: [0, 0] },
      { at: [500, 500], value: [5, 5] },
      { at: [1000, 1000], value: [10, 10] },
    ],
  ],
];
for (const [label, marks] of unfit) {
  test(`affineCalibration refuses ${label}`, () =>
    assert.strictEqual(affineCalibration(marks), null));
}
