'use strict';

// A category axis is confident only when verified: names (no garbled text, each once) at
// equal steps. Numbers that fit no scale are names or misreads, never confident; glyphs of
// a label set at 90 degrees are joined into one box per label.
const test = require('node:test');
const assert = require('node:assert');
const { fitAxis } = require('../../lib/axes/axis-fit');
const { joinTurnedLabels } = require('../../lib/axes/turned-labels');

const at = (pixels, texts) =>
  texts.map((text, k) => ({ pixel: pixels[k], text, value: null, onTick: true }));
const even = [100, 150, 200, 250, 300];

// [label, ticks, scale, confident, reason]
const fits = [
  ['month names', at(even, ['Jan', 'Feb', 'Mar', 'Apr', 'May']), 'category', true, null],
  ['single letters', at(even, ['A', 'B', 'C']), 'category', true, null],
  ['codes', at(even, ['F1', 'F2', 'F3', 'F4']), 'category', true, null],
  ['garbled rotated numbers', at(even, ['=', '[Te]', 'oN', '—']), 'category', false, /no name/],
  [
    'fragments of labels',
    at([45, 133, 221, 224], ['n', 'iC', 'n', 'iC']),
    'category',
    false,
    /twice/,
  ],
  [
    'names at uneven steps',
    at([100, 140, 230, 260], ['Jan', 'Feb', 'Mar', 'Apr']),
    'category',
    false,
    /evenly/,
  ],
  ['two names', at(even, ['north', 'south']), 'category', false, /only 2/],
];

for (const [label, ticks, scale, confident, reason] of fits) {
  test(`category labels: ${label}`, () => {
    const fit = fitAxis(ticks);
    assert.strictEqual(fit.scale, scale);
    assert.strictEqual(fit.confident, confident);
    assert.strictEqual(fit.calibration, null);
    if (reason) assert.match(fit.reason, reason);
  });
}

test('numbers used as names fit no scale and are never confident', () => {
  const values = [1, 5, 10, 50, 100];
  const ticks = even.map((pixel, k) => ({
    pixel,
    text: String(values[k]),
    value: values[k],
    onTick: true,
  }));
  const fit = fitAxis(ticks);
  assert.strictEqual(fit.confident, false);
  assert.strictEqual(fit.calibration, null);
  assert.match(fit.reason, /fit no one scale/);
});

test('the glyphs of a label at 90 degrees join, separate labels stay apart', () => {
  // "12" reading upward: two glyph boxes 1 px apart; the next label 20 px below.
  const boxes = [
    { x0: 10, y0: 40, x1: 18, y1: 45 },
    { x0: 10, y0: 47, x1: 18, y1: 52 },
    { x0: 11, y0: 73, x1: 18, y1: 78 },
    // A box beside the axis that overlaps nothing across it stays its own.
    { x0: 30, y0: 53, x1: 34, y1: 56 },
  ];
  assert.deepStrictEqual(joinTurnedLabels(boxes), [
    { x0: 10, y0: 40, x1: 18, y1: 52 },
    { x0: 30, y0: 53, x1: 34, y1: 56 },
    { x0: 11, y0: 73, x1: 18, y1: 78 },
  ]);
});
