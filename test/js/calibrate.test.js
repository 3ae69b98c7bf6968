'use strict';

// Pixel-to-data mapping: linear and log axes, inverted axes (pixel y grows downward
// while values grow upward), extrapolation beyond the reference pixels, and the
// options that cannot make a mapping.
const test = require('node:test');
const assert = require('node:assert');
const { calibrate } = require('../..');

const chartX = [
  [60, 0],
  [460, 10],
];
const chartY = [
  [280, 0],
  [40, 100],
];
const logY = [
  [280, 1],
  [40, 10000],
];

// [label, options, pixel x, pixel y, value x, value y]
const mappings = [
  ['halfway', { xAxis: chartX, yAxis: chartY }, 260, 160, 5, 50],
  ['an inverted y axis grows upward', { xAxis: chartX, yAxis: chartY }, 160, 220, 2.5, 25],
  ['extrapolation beyond both ends', { xAxis: chartX, yAxis: chartY }, 20, 292, -1, -5],
  [
    'values falling to the right',
    {
      xAxis: [
        [0, 100],
        [100, 0],
      ],
    },
    25,
    7,
    75,
    7,
  ],
  ['no axes keep pixel coordinates', {}, 12.5, 7, 12.5, 7],
  ['a log axis, one decade', { yAxis: logY, logY: true }, 3, 220, 3, 10],
  ['a log axis, between decades', { yAxis: logY, logY: true }, 3, 250, 3, Math.sqrt(10)],
  ['a log axis, at its top', { yAxis: logY, logY: true }, 3, 40, 3, 10000],
  [
    'a log x axis with values falling',
    {
      xAxis: [
        [0, 1000],
        [30, 1],
      ],
      logX: true,
    },
    10,
    0,
    100,
    0,
  ],
  ['a log axis beyond its ends', { yAxis: logY, logY: true }, 3, 340, 3, 0.1],
];

test('calibrate maps pixels to data values', async (t) => {
  for (const [label, options, px, py, vx, vy] of mappings) {
    await t.test(label, () => {
      const { x, y } = calibrate({ x: [px], y: [py] }, options);
      assert.ok(x instanceof Float64Array && y instanceof Float64Array);
      assert.ok(Math.abs(x[0] - vx) <= 1e-12 * Math.max(1, Math.abs(vx)), `x ${x[0]} != ${vx}`);
      assert.ok(Math.abs(y[0] - vy) <= 1e-12 * Math.max(1, Math.abs(vy)), `y ${y[0]} != ${vy}`);
    });
  }
});

// A slope formula, v1 + (p - p1) * ((v2 - v1) / (p2 - p1)), gives 3.9999999999999996
// at the second pixel of this axis.
test('each reference pixel gives back its value exactly', () => {
  const axis = [
    [13, 0.1],
    [977, 4],
  ];
  const { x, y } = calibrate(
    { x: [13, 977], y: [13, 977] },
    { xAxis: axis, yAxis: axis, logY: true },
  );
  assert.deepStrictEqual([...x], [0.1, 4]);
  assert.deepStrictEqual([...y], [0.1, 4]);
});

test('calibrate keeps the order and count of the points and passes NaN through', () => {
  const { x, y } = calibrate(
    { x: [60, NaN, 460], y: new Float64Array([280, 40, NaN]) },
    { xAxis: chartX, yAxis: chartY },
  );
  assert.deepStrictEqual([...x], [0, NaN, 10]);
  assert.deepStrictEqual([...y], [0, 100, NaN]);
});

const badOptions = [
  [
    'two x reference pixels at one position',
    {
      xAxis: [
        [60, 0],
        [60, 10],
      ],
    },
    RangeError,
    /^xAxis: .*pixels/,
  ],
  [
    'two y reference pixels at one position',
    {
      yAxis: [
        [5, 0],
        [5, 1],
      ],
    },
    RangeError,
    /^yAxis: .*pixels/,
  ],
  [
    'two equal reference values',
    {
      xAxis: [
        [0, 3],
        [9, 3],
      ],
    },
    RangeError,
    /^xAxis: .*values/,
  ],
  [
    'a zero value on a log axis',
    {
      yAxis: [
        [280, 0],
        [40, 100],
      ],
      logY: true,
    },
    RangeError,
    /^yAxis: a log axis needs positive/,
  ],
  [
    'a negative value on a log axis',
    {
      xAxis: [
        [0, -1],
        [9, 10],
      ],
      logX: true,
    },
    RangeError,
    /^xAxis: a log axis/,
  ],
  ['a log axis without its axis', { logX: true }, TypeError, /^xAxis is needed/],
  ['one pair only', { xAxis: [[0, 1]] }, TypeError, /^xAxis must be two \[pixel, value\] pairs/],
  [
    'a value that is text',
    {
      yAxis: [
        [0, '1'],
        [9, 2],
      ],
    },
    TypeError,
    /^yAxis must be two/,
  ],
  [
    'an infinite value',
    {
      yAxis: [
        [0, Infinity],
        [9, 2],
      ],
    },
    RangeError,
    /^yAxis must hold finite/,
  ],
  [
    'a log flag that is not a boolean',
    { xAxis: chartX, logX: 'yes' },
    TypeError,
    /^logX must be true or false/,
  ],
];

test('calibrate rejects axes that cannot map, naming the option', async (t) => {
  for (const [label, options, kind, message] of badOptions) {
    await t.test(label, () => {
      assert.throws(
        () => calibrate({ x: [1], y: [1] }, options),
        (error) => error.constructor === kind && message.test(error.message),
      );
    });
  }
});

test('calibrate rejects points that are not two lists of equal length', () => {
  for (const points of [null, { x: [1, 2], y: [1] }, { x: ['1'], y: [1] }, [1, 2]]) {
    assert.throws(() => calibrate(points, {}), { name: 'TypeError', message: /^points must be/ });
  }
});
