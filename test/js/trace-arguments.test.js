'use strict';

// The script-level contract of trace: which arguments are read, in which order, and
// which exception the caller receives for each bad input.
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');
const addon = require('../../lib/addon');

const xs = [0, 1, 2];
const ys = [5, 5, 5];

// A proxy that logs every element read, so tests can see what trace touched.
function logged(values, name, log) {
  return new Proxy(values, {
    get(target, key, receiver) {
      if (typeof key === 'string' && /^\d+$/.test(key)) log.push(`${name}${key}`);
      return Reflect.get(target, key, receiver);
    },
  });
}

const badArguments = [
  ['a count that is a numeric string', [xs, ys, '3', 1, 'histogram', 0.05], TypeError],
  ['a size that is not a number', [xs, ys, 3, '1', 'histogram', 0.05], TypeError],
  ['a fraction that is not a number', [xs, ys, 3, 1, 'histogram', '0.05'], TypeError],
  ['an element that is a numeric string', [[0, '1', 2], ys, 3, 1, 'histogram', 0.05], TypeError],
  ['a y element that is null', [xs, [5, null, 5], 3, 1, 'histogram', 0.05], TypeError],
  ['a count beyond the arrays', [xs, ys, 4, 1, 'histogram', 0.05], TypeError],
  ['a huge count with empty arrays', [[], [], 1e9, 1, 'histogram', 0.05], TypeError],
  ['xs null', [null, ys, 3, 1, 'histogram', 0.05], TypeError],
  ['ys undefined', [xs, undefined, 3, 1, 'histogram', 0.05], TypeError],
  ['a Symbol as mode', [xs, ys, 3, 1, Symbol('histogram'), 0.05], TypeError],
  ['a missing sixth argument', [xs, ys, 3, 1, 'histogram'], TypeError],
  ['a missing sixth argument for an unknown mode', [xs, ys, 3, 1, 'nothing'], TypeError],
  ['no arguments at all', [], TypeError],
  ['a BigInt64Array', [new BigInt64Array(3), ys, 3, 1, 'histogram', 0.05], TypeError],
  ['a count beyond a typed array', [new Float64Array(2), ys, 3, 1, 'histogram', 0.05], TypeError],
];

for (const [label, args, kind] of badArguments) {
  test(`rejects ${label}`, () => {
    assert.throws(() => trace(...args), kind);
    assert.throws(() => addon.trace(...args), kind);
  });
}

test('reads nothing for a count of 0, a negative count or NaN', () => {
  for (const count of [0, -1, -Infinity, NaN]) {
    const log = [];
    const result = trace(logged([1], 'x', log), logged([1], 'y', log), count, 1, 'histogram', 0.05);
    assert.deepStrictEqual(result, []);
    assert.deepStrictEqual(log, [], `count ${count}`);
  }
});

test('reads ceil(count) elements, x before y at each index', () => {
  const log = [];
  trace(logged([0, 1, 2, 3], 'x', log), logged([0, 0, 0, 0], 'y', log), 2.5, 1, 'nothing', 0.05);
  assert.deepStrictEqual(log, ['x0', 'y0', 'x1', 'y1', 'x2', 'y2']);
});

test('ignores arguments after the sixth', () => {
  assert.deepStrictEqual(
    trace(xs, ys, 3, 1, 'histogram', 0.05, 'extra', 7),
    trace(xs, ys, 3, 1, 'histogram', 0.05),
  );
});

test('the caller receives the first exception, and later reads are not made', () => {
  const mine = new RangeError('first');
  const log = [];
  const throwing = Object.defineProperty([0, 1], 0, {
    get() {
      throw mine;
    },
  });
  const lateY = logged([5, 5], 'y', log);
  assert.throws(
    () => trace(throwing, lateY, 2, 1, 'histogram', 0.05),
    (e) => e === mine,
  );
  assert.deepStrictEqual(log, []);

  let converted = false;
  const mode = {
    toString() {
      converted = true;
      throw new Error('mode');
    },
  };
  assert.throws(() => trace(xs, ys, 'three', 1, mode, 0.05), TypeError);
  assert.strictEqual(converted, false, 'the mode is not converted once a read has failed');

  const bothBad = [
    xs,
    [5, 'y', 5],
    3,
    1,
    {
      toString() {
        throw mine;
      },
    },
    0.05,
  ];
  assert.throws(
    () => trace(...bothBad),
    (e) => e === mine,
  );
});

test('converts the mode with the runtime string conversion, up to its first NUL', () => {
  const histogram = trace(xs, ys, 3, 1, 'histogram', 0.05);
  assert.ok(histogram.length > 0);
  assert.deepStrictEqual(trace(xs, ys, 3, 1, 'histogram\0tail', 0.05), histogram);
  assert.deepStrictEqual(trace(xs, ys, 3, 1, { toString: () => 'histogram' }, 0.05), histogram);
  for (const mode of ['Histogram', 'histogram ', 'points_curves', '', 5, undefined, null]) {
    assert.deepStrictEqual(trace(xs, ys, 3, 1, mode, 0.05), [], String(mode));
  }
});

test('the export looks like a native function with an empty name', () => {
  assert.strictEqual(typeof trace, 'function');
  assert.strictEqual(trace.name, '');
  assert.strictEqual(addon.trace.name, '');
});
