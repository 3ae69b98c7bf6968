'use strict';

// The addon keeps no state between calls: it loads in worker threads, and calls made
// on several threads at once give the results of the same calls made one by one.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const { trace } = require('../..');

const workerSource = `
const { parentPort, workerData } = require('node:worker_threads');
const { trace } = require(workerData.entry);
const results = [];
for (let round = 0; round < workerData.rounds; round++) {
  for (const c of workerData.cases) results.push(trace(c.x, c.y, c.x.length, c.size, c.mode, 0.05));
}
parentPort.postMessage(results);
`;

function square(left, top, side) {
  const x = [];
  const y = [];
  for (let row = top; row < top + side; row++) {
    for (let column = left; column < left + side; column++) {
      x.push(column);
      y.push(row);
    }
  }
  return { x, y };
}

function makeCases(seed) {
  const cases = [];
  for (const mode of ['bar_vertical-fission', 'histogram', 'point_density', 'points-fission']) {
    const shape = square(seed, 2 * seed, 3 + seed);
    cases.push({ ...shape, size: 1, mode });
  }
  return cases;
}

function runWorker(cases, rounds) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(workerSource, {
      eval: true,
      workerData: { entry: path.join(__dirname, '..', '..'), cases, rounds },
    });
    worker.once('message', resolve);
    worker.once('error', reject);
  });
}

test('calls on several threads at once match calls made one by one', async () => {
  const rounds = 50;
  const perThread = [1, 2, 3, 4].map(makeCases);
  const results = await Promise.all(perThread.map((cases) => runWorker(cases, rounds)));
  perThread.forEach((cases, thread) => {
    const expected = cases.map((c) => trace(c.x, c.y, c.x.length, c.size, c.mode, 0.05));
    assert.ok(expected.some((r) => r.length > 0));
    for (let round = 0; round < rounds; round++) {
      assert.deepStrictEqual(
        results[thread].slice(round * cases.length, (round + 1) * cases.length),
        expected,
        `thread ${thread} round ${round}`,
      );
    }
  });
});

// A worker stopped while trace builds its result must end alone: the exception its
// stopping environment cannot take is dropped, and this process goes on.
const busySource = `
const { parentPort, workerData } = require('node:worker_threads');
const { trace } = require(workerData.entry);
const n = 400000;
const xs = new Float64Array(n);
const ys = new Float64Array(n);
for (let i = 0; i < n; i++) {
  xs[i] = i % 800;
  ys[i] = Math.floor(i / 800);
}
parentPort.postMessage('busy');
for (;;) trace(xs, ys, n, 1, 'point_density', 0);
`;

test('terminating workers in the middle of trace calls leaves this process running', async () => {
  const entry = path.join(__dirname, '..', '..');
  const stops = [10, 23, 41, 67].map(
    (delay) =>
      new Promise((resolve, reject) => {
        const worker = new Worker(busySource, { eval: true, workerData: { entry } });
        worker.once('message', () => setTimeout(() => worker.terminate(), delay));
        worker.once('error', reject);
        worker.once('exit', resolve);
      }),
  );
  const codes = await Promise.all(stops);
  assert.deepStrictEqual(codes, [1, 1, 1, 1]);
});
