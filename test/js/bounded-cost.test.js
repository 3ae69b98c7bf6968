'use strict';
// Inputs whose numbers would make a careless loop run for ever or allocate without
// end: every mode must return an array of numbers of even length or throw, and the
// outcome is fixed where only one answer is sound (a read past the end is a
// TypeError, a compartment count no array can hold a RangeError).
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

const { modes: MODES } = require('../../lib/modes');
const COMPARTMENT_MODES = new Set(['histogram', 'step_size_graph']);

const filled = (n, value) => new Float64Array(n).fill(value);
const ramp = (n, step) => Float64Array.from({ length: n }, (_, i) => i * step);

// A filled rectangle in row-major order, the shape every mode meets in practice.
function rectangle(width, height) {
  const xs = [];
  const ys = [];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      xs.push(x);
      ys.push(y);
    }
  }
  return [xs, ys];
}

// [label, xs, ys, size, fraction]: the compartment modes may answer with a RangeError
// (their compartment count can exceed any array); every other mode's answer has at
// most one point per pixel, so it must return.
const hostileNumbers = [
  ['extents of 1e300 with size 1e-300', [-1e300, 0, 1e300], [1e300, 0, -1e300], 1e-300, 0.05],
  ['extents of 1e300 with size 1', [0, 1e300, 5e299], [0, 1, 2], 1, 0.05],
  ['whole pixels with size 1e-300', ...rectangle(6, 5), 1e-300, 0.05],
  ['whole pixels with the smallest subnormal size', ...rectangle(6, 5), 5e-324, 0.05],
  ['whole pixels with size 1e300', ...rectangle(6, 5), 1e300, 0.05],
  ['every coordinate NaN', filled(300, NaN), filled(300, NaN), 1, 0.05],
  ['NaN x with whole y', filled(300, NaN), ramp(300, 1), 1, 0.05],
  ['all pixels equal', filled(400, 7), filled(400, 7), 1, 0.05],
  ['all pixels equal with fraction 0', filled(400, 7), filled(400, 7), 1, 0],
  ['infinite extents', [-Infinity, 0, Infinity, 3], [0, Infinity, -Infinity, 1], 1, 0.05],
  ['an infinite right edge', [0, 1, Infinity], [0, 0, 0], 1, 0.05],
  ['an infinite left edge', [-Infinity, 0, 1], [0, 0, 0], 1, 0.05],
  ['size NaN', ...rectangle(6, 5), NaN, 0.05],
  ['size 0', ...rectangle(6, 5), 0, 0.05],
  ['negative size', ...rectangle(6, 5), -2, 0.05],
  ['size Infinity', ...rectangle(6, 5), Infinity, 0.05],
  ['size -Infinity', ...rectangle(6, 5), -Infinity, 0.05],
  [
    'the largest finite numbers',
    [Number.MAX_VALUE, -Number.MAX_VALUE, 0],
    [-Number.MAX_VALUE, Number.MAX_VALUE, 0],
    1e-300,
    0.05,
  ],
  ['subnormal coordinates', [5e-324, 1e-310, 0, -0], [0, 5e-324, -0, 1e-310], 5e-324, 0.05],
  ['fraction 1e300', ...rectangle(6, 5), 1, 1e300],
  ['fraction Infinity', ...rectangle(6, 5), 1, Infinity],
  ['fraction NaN', ...rectangle(6, 5), 1, NaN],
  ['negative fraction', ...rectangle(6, 5), 1, -1],
  ['a long run one subnormal apart', ramp(500, 5e-324), filled(500, 0), 5e-324, 0.05],
];

function checkOutcome(call, mayThrow) {
  let result;
  try {
    result = call();
  } catch (error) {
    assert.ok(mayThrow && error instanceof RangeError, `unexpected ${error}`);
    assert.match(error.message, /^plotsift: \S/);
    return 'RangeError';
  }
  assert.ok(Array.isArray(result));
  assert.strictEqual(result.length % 2, 0);
  for (const value of result) assert.strictEqual(typeof value, 'number');
  return 'array';
}

for (const [label, xs, ys, size, fraction] of hostileNumbers) {
  test(`${label}: every mode answers`, () => {
    for (const mode of MODES) {
      checkOutcome(
        () => trace(xs, ys, xs.length, size, mode, fraction),
        COMPARTMENT_MODES.has(mode),
      );
    }
  });
}

test('compartment counts beyond any array are a RangeError', () => {
  const cases = [
    ['extent 1e300, size 1', [0, 1e300], [0, 0], 1],
    ['extent 1, size 1e-300', [0, 1], [0, 0], 1e-300],
    ['an infinite right edge', [0, Infinity], [0, 0], 1],
  ];
  for (const [label, xs, ys, size] of cases) {
    for (const mode of COMPARTMENT_MODES) {
      assert.throws(
        () => trace(xs, ys, xs.length, size, mode, 0.05),
        RangeError,
        `${mode}, ${label}`,
      );
    }
  }
});

test('counts far beyond the arrays stop at the first read past the end', () => {
  const counts = [2 ** 31, 2 ** 32, 2 ** 53, 1e300, Infinity];
  const sources = [
    ['plain arrays', [1, 2, 3], [4, 5, 6]],
    ['typed arrays', new Float64Array(3), new Int32Array(3)],
    ['an array with a length of 2^32 - 1', Object.assign([1, 2], { length: 2 ** 32 - 1 }), [4, 5]],
  ];
  for (const [label, xs, ys] of sources) {
    for (const count of counts) {
      for (const mode of ['histogram', 'points_curves-fission', 'nothing']) {
        assert.throws(
          () => trace(xs, ys, count, 1, mode, 0.05),
          TypeError,
          `${label}, count ${count}, ${mode}`,
        );
      }
    }
  }
});

// A count just inside the 32-bit range over three elements: the answer is the same
// TypeError at element 3, and the cost must not depend on the count. The call runs in a
// child whose address space is capped, as on a small machine that does not overcommit.
test('a huge count over a short plain array costs no memory of its own', () => {
  const script = `
    const { trace } = require(${JSON.stringify(path.join(__dirname, '..', '..'))});
    for (const count of [1e9, 2 ** 31 - 1]) {
      try { trace([1, 2, 3], [4, 5, 6], count, 1, 'histogram', 0.05); console.log('array'); }
      catch (error) { console.log(error.constructor.name + ': ' + error.message); }
    }`;
  const child = spawnSync(
    'sh',
    ['-c', 'ulimit -v 10000000 && exec "$0" -e "$1"', process.execPath, script],
    { encoding: 'utf8' },
  );
  assert.strictEqual(child.status, 0, child.stderr);
  const outcomes = child.stdout.trim().split('\n');
  assert.strictEqual(outcomes.length, 2, child.stdout);
  for (const outcome of outcomes) assert.match(outcome, /^TypeError: /);
});

test('a count of 2^31 over an endless proxy ends with an error, not a hang', () => {
  let reads = 0;
  const endless = new Proxy([], {
    get(target, key) {
      if (typeof key !== 'string' || !/^\d+$/.test(key)) return target[key];
      reads += 1;
      // The reader gives up at the first exception; this one is the only way out.
      if (reads > 20000) throw new RangeError('proxy exhausted');
      return reads % 97;
    },
  });
  assert.throws(() => trace(endless, endless, 2 ** 31, 1, 'point_density', 0.05), RangeError);
  assert.strictEqual(reads, 20001);
});

test('a large input in one blob is answered by every mode', () => {
  const [xs, ys] = rectangle(120, 100);
  for (const mode of MODES) {
    assert.strictEqual(
      checkOutcome(() => trace(xs, ys, xs.length, 1, mode, 0.05), false),
      'array',
      mode,
    );
  }
});
