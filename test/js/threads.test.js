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
