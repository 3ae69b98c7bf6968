'use strict';

// Typed arrays are read through their data pointer and plain Arrays may be copied by
// the package entry first; both must give exactly what element reads give.
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');
const addon = require('../../lib/addon');

// Two bars in row-major order: columns 0-2 from row 2 down, columns 6-8 from row 4 down.
const bars = { x: [], y: [] };
for (let row = 0; row <= 9; row++) {
  for (let column = 0; column <= 8; column++) {
    if ((column <= 2 && row >= 2) || (column >= 6 && row >= 4)) {
      bars.x.push(column);
      bars.y.push(row);
    }
  }
}
const n = bars.x.length;
const modes = ['bar_vertical-fission', 'bar_vertical-horizontal', 'histogram', 'point_density'];

test('every typed array kind gives the result of a plain Array', () => {
  const kinds = [
    Float64Array,
    Float32Array,
    Int8Array,
    Uint8Array,
    Uint8ClampedArray,
    Int16Array,
    Uint16Array,
    Int32Array,
    Uint32Array,
  ];
  for (const mode of modes) {
    const expected = addon.trace(bars.x, bars.y, n, 1, mode, 0.05);
    assert.ok(expected.length > 0, mode);
    for (const Kind of kinds) {
      assert.deepStrictEqual(
        trace(Kind.from(bars.x), Kind.from(bars.y), n, 1, mode, 0.05),
        expected,
        `${mode} ${Kind.name}`,
      );
    }
    assert.deepStrictEqual(trace(Float64Array.from(bars.x), bars.y, n, 1, mode, 0.05), expected);
    assert.deepStrictEqual(trace(bars.x, bars.y, n, 1, mode, 0.05), expected);
  }
});

test('Float32Array values are widened, not rounded again', () => {
  const values = Float32Array.from([0.1, 0.1]);
  const result = trace(values, values, 2, 1, 'bar_vertical-fission', 0.05);
  assert.deepStrictEqual(result, [values[0], values[0]]);
});

test('a typed array over part of a buffer is read from its own offset', () => {
  const buffer = new Float64Array([99, ...bars.x]).buffer;
  const view = new Float64Array(buffer, 8, n);
  assert.deepStrictEqual(
    trace(view, bars.y, n, 1, modes[0], 0.05),
    addon.trace(bars.x, bars.y, n, 1, modes[0], 0.05),
  );
});

test('a detached buffer reads as length 0: the caller gets the TypeError', () => {
  const xs = new Float64Array(bars.x);
  structuredClone(xs.buffer, { transfer: [xs.buffer] });
  assert.throws(() => trace(xs, bars.y, n, 1, modes[0], 0.05), TypeError);
});

test('a getter that detaches the other typed array mid-read is seen at once', () => {
  const xs = Float64Array.from(bars.x);
  const ys = bars.y.slice();
  Object.defineProperty(ys, 3, {
    get() {
      structuredClone(xs.buffer, { transfer: [xs.buffer] });
      return 0;
    },
  });
  assert.throws(() => trace(xs, ys, n, 1, modes[0], 0.05), TypeError);
});

test('the plain-Array copy makes the same reads as the addon, getters included', () => {
  const counted = () => {
    const reads = { count: 0 };
    const values = bars.x.slice();
    Object.defineProperty(values, 5, {
      get() {
        reads.count++;
        return 3;
      },
    });
    return { values, reads };
  };
  const viaPackage = counted();
  const viaAddon = counted();
  assert.deepStrictEqual(
    trace(viaPackage.values, bars.y, n, 1, modes[0], 0.05),
    addon.trace(viaAddon.values, bars.y, n, 1, modes[0], 0.05),
  );
  assert.strictEqual(viaPackage.reads.count, 1);
  assert.strictEqual(viaAddon.reads.count, 1);

  const holes = bars.x.slice();
  delete holes[4];
  for (const call of [trace, addon.trace]) {
    assert.throws(() => call(holes, bars.y, n, 1, modes[0], 0.05), {
      name: 'TypeError',
      message: 'A number was expected',
    });
  }
});
