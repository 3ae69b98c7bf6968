'use strict';

// The limits of digitize calls at once: set through the package, refused in one line
// with the option named when they are no limit, and raised limits let waiting calls in.
const test = require('node:test');
const assert = require('node:assert');
const os = require('node:os');
const path = require('node:path');
const { setDigitizeLimits, digitize } = require('../..');
const { WorkQueue } = require('../../lib/work-queue');

const chart = path.join(__dirname, '..', '..', 'samples', 'scales', 'markers-100.png');
const pixels = { color: '#1f77b4', xAxis: null, yAxis: null };

const badLimits = [
  ['no calls at all', { calls: 0 }, RangeError, 'calls'],
  ['a fraction of a call', { calls: 1.5 }, RangeError, 'calls'],
  ['a byte budget of text', { bytes: '1e9' }, TypeError, 'bytes'],
  ['a misspelt key', { call: 2 }, TypeError, 'call'],
  ['limits that are no object', 4, TypeError, 'options'],
];

for (const [label, limits, Kind, option] of badLimits) {
  test(`setDigitizeLimits refuses ${label}`, () => {
    assert.throws(
      () => setDigitizeLimits(limits),
      (error) => error instanceof Kind && error.code === 'ERR_OPTION' && error.option === option,
    );
  });
}

test('digitize calls run under the limits set, one at a time or many', async (t) => {
  t.after(() => setDigitizeLimits({ calls: os.availableParallelism() }));
  for (const calls of [1, 3]) {
    setDigitizeLimits({ calls });
    const results = await Promise.all(Array.from({ length: 4 }, () => digitize(chart, pixels)));
    assert.deepStrictEqual(
      results.map((r) => r.x.length),
      Array(4).fill(11),
    );
  }
});

test('a raised limit lets a waiting call in at once', async () => {
  const queue = new WorkQueue(1, Infinity);
  await queue.slot();
  let second = false;
  const waiting = queue.slot().then(() => (second = true));
  await new Promise((resolve) => setImmediate(resolve));
  assert.strictEqual(second, false, 'the second call waits for the one slot');
  queue.setLimits(2, Infinity);
  await waiting;
  assert.strictEqual(second, true);
});
