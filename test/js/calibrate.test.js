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

// Points of known value at the corners of the chart above: (60, 280) = (0, 0) and so on.
const square = [
  { px: 60, py: 280, x: 0, y: 0 },
  { px: 460, py: 280, x: 10, y: 0 },
  { px: 60, py: 40, x: 0, y: 100 },
];
const logSquare = [
  { px: 60, py: 280, x: 0, y: 1 },
  { px: 460, py: 280, x: 10, y: 1 },
  { px: 60, py: 40, x: 0, y: 10000 },
  { px: 460, py: 40, x: 10, y: 10000 },
];
// The same chart on a scan turned by 3 degrees about (260, 160), with x sheared as a
// slipped page would be: every value depends on both pixel coordinates.
const turn = (3 * Math.PI) / 180;
function turnedAt(x, y) {
  const dx = 60 + 40 * x + 0.2 * (280 - 2.4 * y) - 260;
  const dy = 280 - 2.4 * y - 160;
  return [
    260 + dx * Math.cos(turn) - dy * Math.sin(turn),
    160 + dx * Math.sin(turn) + dy * Math.cos(turn),
  ];
}
const turned = [
  [0, 0],
  [10, 0],
  [0, 100],
  [10, 100],
].map(([x, y]) => {
  const [px, py] = turnedAt(x, y);
  return { px, py, x, y };
});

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
  ['points on axes parallel to the edges', { calibrationPoints: square }, 260, 160, 5, 50],
  [
    'points of a scan turned by 3 degrees',
    { calibrationPoints: turned },
    ...turnedAt(4, 70),
    4,
    70,
  ],
  [
    'points of a turned scan, between them',
    { calibrationPoints: turned },
    ...turnedAt(-2, 130),
    -2,
    130,
  ],
  [
    'points with a log y axis, between decades',
    { calibrationPoints: logSquare, logY: true },
    260,
    220,
    5,
    10,
  ],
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
    'two calibration points',
    { calibrationPoints: square.slice(0, 2) },
    RangeError,
    /^calibrationPoints must hold 3 to 100 points/,
  ],
  [
    'calibration points on one line of the image',
    { calibrationPoints: [square[0], square[1], { px: 260, py: 280, x: 5, y: 50 }] },
    RangeError,
    /^calibrationPoints: the points lie on one line of the image/,
  ],
  [
    'calibration points whose values lie on one line',
    { calibrationPoints: square.map((p) => ({ ...p, y: 0 })) },
    RangeError,
    /^calibrationPoints: the values lie on one line/,
  ],
  [
    'a zero value of a calibration point on a log axis',
    { calibrationPoints: square, logY: true },
    RangeError,
    /^calibrationPoints: point 1 has y = 0; a log axis \(logY\) needs positive values/,
  ],
  [
    'calibration points beside an axis',
    { calibrationPoints: square, xAxis: chartX },
    TypeError,
    /^calibrationPoints calibrates both axes: give it or xAxis and yAxis, not both/,
  ],
  [
    'a calibration point with a value as text',
    { calibrationPoints: [square[0], square[1], { ...square[2], y: '100' }] },
    TypeError,
    /^calibrationPoints\[2\]\.y must be a number/,
  ],
  [
    'a calibration point with a misspelt key',
    { calibrationPoints: [square[0], square[1], { px: 60, pY: 40, x: 0, y: 100 }] },
    TypeError,
    /^pY: unknown key of calibrationPoints\[2\]; did you mean py\?/,
  ],
  [
    'calibration points as one object',
    { calibrationPoints: square[0] },
    TypeError,
    /^calibrationPoints must be three or more/,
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
