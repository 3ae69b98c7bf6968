#!/usr/bin/env node
'use strict';
// Runs many mixed calls of trace (every mode, small and medium pixel sets, typed and
// plain arrays, and calls that fail while reading their arguments), with the colour
// selection (on this thread and on the thread pool) and count among them, and prints
// the resident set size before and after. Run with --expose-gc so that the figures are
// taken after a full collection; under valgrind a few hundred calls suffice.
//
//   node --expose-gc scripts/check-memory.js [--calls N]
const { trace, pixelsOfColor } = require('..');
const { colorCounts } = require('../lib/selection/pixels');
const addon = require('../lib/addon');

const { modes: MODES } = require('../lib/modes');
const SIZES = [1, 2, 0.5, 0, -1, NaN, 1e-300];
const FRACTIONS = [0.05, 0.051, 0.055, 0.07, 0, 1.5];

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}

function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

// A few blobs and a diagonal line on a small grid, in row-major order.
function pixelSet(random) {
  const width = 4 + random(40);
  const height = 4 + random(30);
  const xs = [];
  const ys = [];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if ((x + y) % (2 + random(5)) === 0 || x === y) {
        xs.push(x);
        ys.push(y);
      }
    }
  }
  if (random(10) === 0) xs[random(xs.length)] = NaN;
  return random(2) ? [xs, ys] : [Float64Array.from(xs), Float64Array.from(ys)];
}

function failingCall(random) {
  const throwing = [1, 2, 3];
  Object.defineProperty(throwing, 1, {
    get() {
      throw new Error('getter');
    },
  });
  const calls = [
    () => trace([1, 2], [3, 4], 5, 1, 'histogram', 0.05),
    () => trace(throwing, [1, 2, 3], 3, 1, 'bar_vertical-fission', 0.05),
    () => trace([1], [2], '1', 1, 'histogram', 0.05),
    () => trace([1], [2], 1, 1, Symbol('mode'), 0.05),
    () => trace([0, 1e300], [0, 0], 2, 1, 'histogram', 0.05),
  ];
  try {
    calls[random(calls.length)]();
  } catch {
    // Each of these fails on purpose: the exception paths must not leak either.
  }
}

// A small image of few colours: a selection (now and then over its limit) and a count.
function pixelCall(random) {
  const width = 1 + random(90);
  const height = 1 + random(20);
  const data = new Uint8Array(width * height * 4).map(() => [0, 128, 255][random(3)]);
  const options = { color: '#ff8000', tolerance: random(300), maxSelected: 1 + random(400) };
  try {
    pixelsOfColor({ width, height, data }, options);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
  }
  // The same scan on the thread pool: it ends, and is freed, once this run has returned.
  const box = [0, 0, width - 1, height - 1];
  const request = { color: [255, 128, 0], tolerance: options.tolerance, box, maxSelected: 400 };
  addon.selectPixelsAsync({ width, height, data }, request);
  return colorCounts({ width, height, data }, 1 + random(30)).length;
}

function run(calls, random) {
  let points = 0;
  for (let i = 0; i < calls; ++i) {
    if (i % 10 === 9) {
      failingCall(random);
      continue;
    }
    if (i % 10 === 4) {
      points += pixelCall(random);
      continue;
    }
    const [xs, ys] = pixelSet(random);
    const mode = MODES[random(MODES.length)];
    const size = SIZES[random(SIZES.length)];
    const fraction = FRACTIONS[random(FRACTIONS.length)];
    try {
      points += trace(xs, ys, xs.length, size, mode, fraction).length / 2;
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
    }
  }
  return points;
}

// Resident set size and the live script heap, in MiB, after a full collection.
function memoryMib() {
  if (global.gc) global.gc();
  const usage = process.memoryUsage();
  return { rss: usage.rss / (1 << 20), heap: usage.heapUsed / (1 << 20) };
}

const calls = option('--calls', 100000);
const random = generator(20240601);
// A short warm-up so that the runtime's own caches are in place before measuring.
run(Math.min(1000, calls / 10), random);
const before = memoryMib();
const points = run(calls, random);
const after = memoryMib();
const figure = (m) => `RSS ${m.rss.toFixed(1)} MiB (live script heap ${m.heap.toFixed(1)} MiB)`;
console.log(
  `check-memory: ${calls} calls, ${points} points returned; before: ${figure(before)}; ` +
    `after: ${figure(after)}; RSS growth ${(after.rss - before.rss).toFixed(1)} MiB` +
    `${global.gc ? '' : ' (run with --expose-gc)'}`,
);
