'use strict';
// Seeded random argument lists for trace: every kind of script value in every
// position (sparse arrays, throwing getters, proxies, typed arrays of every kind,
// detached and shrinking buffers, frozen objects, huge counts). Every call must
// return an array of numbers of even length or throw; a well-formed call must
// return the same bits twice and may fail only with a RangeError.
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

const { modes: MODES } = require('../../lib/modes');

const NUMBERS = [
  0,
  -0,
  1,
  -1,
  2,
  2.5,
  3,
  4,
  0.5,
  1.7,
  NaN,
  Infinity,
  -Infinity,
  1e300,
  -1e300,
  1e-300,
  5e-324,
  Number.MAX_VALUE,
  2 ** 24 + 1,
  2 ** 31 - 1,
  2 ** 31,
  2 ** 32,
  2 ** 53,
  0.05,
  0.051,
  0.052,
  0.053,
  0.054,
  0.055,
  0.07,
  0.1,
];

const SEEDS = [1, 2, 3, 5, 8, 13];
const LISTS_PER_SEED = 1500;

// Thrown by the hostile getters and traps; the caller must receive it unchanged.
class Hostile extends Error {}
const HOSTILE_SYMBOL = Symbol('hostile');

function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  return { int, chance: (p) => next() < p, pick: (list) => list[int(list.length)] };
}

function coordinate(rng) {
  return rng.chance(0.8) ? rng.int(40) : rng.pick(NUMBERS);
}

function numbers(rng, length) {
  return Array.from({ length }, () => coordinate(rng));
}

const TYPED_KINDS = [
  Int8Array,
  Uint8Array,
  Uint8ClampedArray,
  Int16Array,
  Uint16Array,
  Int32Array,
  Uint32Array,
  Float32Array,
  Float64Array,
];

function detached(kind, length) {
  const array = new kind(length);
  structuredClone(array.buffer, { transfer: [array.buffer] });
  return array;
}

// Each maker returns { value, length }: the value's elements 0 to length - 1 can be
// read without error, so a count up to length makes a well-formed call.
const COORDINATE_MAKERS = [
  (rng, n) => ({ value: numbers(rng, n), length: n }),
  (rng, n) => ({ value: Object.freeze(numbers(rng, n)), length: n }),
  (rng, n) => {
    const kind = rng.pick(TYPED_KINDS);
    return {
      value: kind.from(numbers(rng, n), (v) => (kind === Float64Array ? v : v | 0)),
      length: n,
    };
  },
  (rng, n) => {
    // An offset view into a plain, a shared, or a resizable buffer (length-tracking).
    const kind = rng.int(3);
    const bytes = 8 * (n + 2);
    const buffer =
      kind === 0
        ? new ArrayBuffer(bytes)
        : kind === 1
          ? new SharedArrayBuffer(bytes)
          : new ArrayBuffer(bytes, { maxByteLength: 2 * bytes });
    const view = kind === 2 ? new Float64Array(buffer, 16) : new Float64Array(buffer, 16, n);
    view.set(numbers(rng, n));
    return { value: view, length: n };
  },
  (rng, n) => ({
    value: rng.pick([BigInt64Array, BigUint64Array]).from({ length: n }, () => 7n),
    length: 0,
  }),
  (rng, n) => ({ value: detached(rng.pick(TYPED_KINDS), n), length: 0 }),
  (rng, n) => {
    const sparse = [];
    sparse[n + 3] = 1;
    for (let i = 0; i < n; i += 2) sparse[i] = coordinate(rng);
    return { value: sparse, length: Math.min(n, 1) };
  },
  (rng, n) => {
    const array = numbers(rng, n);
    const at = rng.int(n + 1);
    Object.defineProperty(array, at, {
      get() {
        throw rng.chance(0.5) ? new Hostile('getter') : HOSTILE_SYMBOL;
      },
    });
    return { value: array, length: at };
  },
  (rng, n) => {
    const limit = rng.int(n + 1);
    const proxy = new Proxy(numbers(rng, n), {
      get(target, key) {
        if (typeof key === 'string' && Number(key) >= limit) throw new Hostile('trap');
        return target[key];
      },
    });
    return { value: proxy, length: limit };
  },
  (rng, n) => {
    const { proxy, revoke } = Proxy.revocable(numbers(rng, n), {});
    revoke();
    return { value: proxy, length: 0 };
  },
  (rng, n) => {
    const object = { length: n };
    numbers(rng, n).forEach((v, i) => {
      object[i] = v;
    });
    return { value: Object.freeze(object), length: n };
  },
  (rng, n) => ({ value: numbers(rng, n).map(String), length: 0 }),
  (rng, n) => ({ value: numbers(rng, n).map((v) => ({ valueOf: () => v })), length: 0 }),
  (rng, n) => {
    const huge = [];
    huge.length = 2 ** 32 - 1;
    for (let i = 0; i < n; ++i) huge[i] = coordinate(rng);
    return { value: huge, length: n };
  },
  (rng, n) => {
    const array = numbers(rng, n);
    const nested = [numbers(rng, n), numbers(rng, n), n, rng.pick(NUMBERS), rng.pick(MODES), 0.05];
    Object.defineProperty(array, rng.int(n + 1), {
      get() {
        // A call of trace inside a read of another: no state may leak between them.
        try {
          trace(...nested);
        } catch {
          /* its own outcome is checked elsewhere */
        }
        return 1;
      },
    });
    return { value: array, length: n };
  },
  (rng) => ({
    value: rng.pick([
      null,
      undefined,
      'pixels',
      12,
      true,
      3n,
      HOSTILE_SYMBOL,
      () => 1,
      new Map(),
      new Date(0),
      /x/,
      new ArrayBuffer(8),
      new DataView(new ArrayBuffer(8)),
    ]),
    length: 0,
  }),
];

// Getters that rewrite the other argument while it is being read: shrink a
// resizable buffer, detach a typed array's buffer, or empty a plain array.
function withSaboteur(rng) {
  const n = 4 + rng.int(20);
  const buffer = new ArrayBuffer(8 * n, { maxByteLength: 8 * n });
  const victim = new Float64Array(buffer);
  victim.set(numbers(rng, n));
  const plain = numbers(rng, n);
  const saboteur = numbers(rng, n);
  const at = rng.int(n);
  const action = rng.int(3);
  Object.defineProperty(saboteur, at, {
    get() {
      if (action === 0) buffer.resize(8 * rng.int(n));
      else if (action === 1) structuredClone(buffer, { transfer: [buffer] });
      else plain.length = 0;
      return 1;
    },
  });
  const other = action === 2 ? plain : victim;
  return rng.chance(0.5) ? [saboteur, other, n] : [other, saboteur, n];
}

function scalar(rng) {
  if (rng.chance(0.85)) return { value: rng.pick(NUMBERS), clean: true };
  return {
    value: rng.pick([
      '3',
      3n,
      null,
      undefined,
      {},
      [2],
      new Number(2),
      HOSTILE_SYMBOL,
      {
        valueOf() {
          throw new Hostile('valueOf');
        },
      },
    ]),
    clean: false,
  };
}

function mode(rng) {
  if (rng.chance(0.8)) return { value: rng.pick(MODES), clean: true };
  return {
    value: rng.pick([
      'histogram\0tail',
      'Histogram',
      'histogram ',
      '',
      5,
      undefined,
      null,
      'x'.repeat(100000),
      { toString: () => 'histogram' },
      {
        toString() {
          throw new Hostile('toString');
        },
      },
      Symbol('mode'),
      'points_curves',
      '\u00e9\ud800',
    ]),
    clean: false,
  };
}

function count(rng, length) {
  const choice = rng.int(6);
  if (choice <= 1) return { value: rng.int(length + 1), clean: true };
  if (choice === 2) return { value: rng.int(length + 1) - 0.5, clean: true };
  if (choice === 3) return { value: rng.pick([0, -1, NaN, -Infinity]), clean: true };
  if (choice === 4) return { value: rng.pick([2 ** 31, 2 ** 32, 1e300, Infinity]), clean: false };
  return { value: rng.pick(['2', 2n, null, undefined, { valueOf: () => 2 }]), clean: false };
}

function argumentList(rng) {
  if (rng.chance(0.08)) {
    const [xs, ys, n] = withSaboteur(rng);
    return {
      args: [xs, ys, n, rng.pick(NUMBERS), rng.pick(MODES), rng.pick(NUMBERS)],
      clean: false,
    };
  }
  const n = rng.int(41);
  const xs = rng.pick(COORDINATE_MAKERS)(rng, n);
  const ys = (rng.chance(0.7) ? COORDINATE_MAKERS[rng.int(4)] : rng.pick(COORDINATE_MAKERS))(
    rng,
    n,
  );
  const c = count(rng, Math.min(xs.length, ys.length));
  const parts = [c, scalar(rng), mode(rng), scalar(rng)];
  const args = [xs.value, ys.value, ...parts.map((p) => p.value)];
  const clean = parts.every((p) => p.clean);
  const arity = rng.chance(0.1) ? rng.int(9) : 6;
  while (args.length < arity) args.push(rng.pick(NUMBERS));
  return { args: args.slice(0, arity), clean: clean && arity >= 6 };
}

function describe(args) {
  return args
    .map((a) => {
      if (typeof a === 'symbol' || typeof a === 'bigint') return String(a);
      if (typeof a === 'string') return JSON.stringify(a.slice(0, 40));
      try {
        return Object.prototype.toString.call(a);
      } catch {
        return '<proxy>';
      }
    })
    .join(', ');
}

function checkResult(result, args) {
  assert.ok(Array.isArray(result), `not an array for (${describe(args)})`);
  assert.strictEqual(result.length % 2, 0, `odd length for (${describe(args)})`);
  for (const value of result) assert.strictEqual(typeof value, 'number');
}

function checkThrown(error, clean, args) {
  if (error === HOSTILE_SYMBOL || error instanceof Hostile) {
    assert.ok(!clean, `a well-formed call received a hostile value (${describe(args)})`);
    return;
  }
  const allowed = clean ? [RangeError] : [TypeError, RangeError];
  assert.ok(
    allowed.some((kind) => error instanceof kind) && error.constructor !== Error,
    `unexpected ${error && error.constructor && error.constructor.name}: ` +
      `${error && error.message} for (${describe(args)})`,
  );
}

function sameBits(a, b) {
  return a.length === b.length && a.every((v, i) => Object.is(v, b[i]));
}

test('random argument lists return an even array of numbers or throw', (t) => {
  let tried = 0;
  let returned = 0;
  for (const seed of SEEDS) {
    const rng = generator(seed);
    for (let k = 0; k < LISTS_PER_SEED; ++k) {
      const { args, clean } = argumentList(rng);
      ++tried;
      let result;
      try {
        result = trace(...args);
      } catch (error) {
        checkThrown(error, clean, args);
        continue;
      }
      ++returned;
      checkResult(result, args);
      if (clean) {
        assert.ok(sameBits(result, trace(...args)), `two calls differ for (${describe(args)})`);
      }
    }
  }
  t.diagnostic(`argument lists tried: ${tried}, returned an array: ${returned}`);
  console.log(`argument fuzz: ${tried} random argument lists, ${returned} returned an array`);
  assert.ok(returned > tried / 4, 'too few calls got past argument reading to test the modes');
});
