'use strict';

// Axes as people print them, each a committed chart that showed a way of reading an axis
// wrong: labels at 90 or 45 degrees (R's y labels, either way up), turned frames, dates and
// times left as text or split into words, garbled labels taken for
// categories, letter-digit codes taken for numbers, numbers used as names, decimal points
// lost by the OCR, an exponent label taken for a code, ticks hidden under bars. Each row says what the axis must
// come out as: right (within 1 % at both ends, or the category axis) or unconfident.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const { readAxes, stopOcr } = require('../..');
const { classifyAxis } = require('../../scripts/accuracy/axis-class');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples');

// [suite/chart, axis, outcome, what it shows]
const axes = [
  ['renderers/r-base-scatter', 'y', 'right', 'labels at 90 degrees reading upward (R)'],
  ['renderers/r-base-log', 'y', 'right', 'a log axis with labels at 90 degrees'],
  ['renderers/mpl-y-labels-up', 'y', 'right', 'labels turned 90 degrees'],
  ['renderers/mpl-y-labels-down', 'y', 'right', 'labels turned -90 degrees'],
  ['renderers/mpl-dark_background-bars', 'y', 'right', 'white ticks and labels on black'],
  ['renderers/gc-boxes', 'x', 'right', 'ticks hidden by bars, mirrored on the top spine'],
  ['renderers/gg-point', 'x', 'right', 'grey labels whole, 2-pixel ticks: no category axis'],
  ['renderers/gg-point', 'y', 'right', 'grey labels beside a grey panel: ink against the page'],
  ['renderers/gg-line', 'y', 'right', 'grey labels read, 2-pixel ticks: no category axis'],
  ['renderers/gg-line', 'x', 'right', "ggplot2's 2.5 read 25: the point put back"],
  ['renderers/gg-bw-point-shapes', 'y', 'right', "ggplot2's ticks, 2 pixels long"],
  ['renderers/mpl-bars-codes', 'x', 'right', 'letter-digit codes stay categories'],
  ['renderers/mpl-bars-number-names', 'x', 'unconfident', 'numbers used as names fit no scale'],
  ['renderers/gg-minimal-markers-line', 'x', 'unconfident', 'decimals misread: no names'],
  ['patterns/p4-thin-line', 'y', 'right', 'decimal points lost (05) are read again'],
  ['published/mpl-sci-small', 'y', 'right', 'an exponent label (1e-5) is no code'],
  ['renderers/r-base-markers-line-turn', 'x', 'right', 'a frame turned 3.2 degrees, read upright'],
  ['renderers/mpl-bmh-markers-line-turn', 'y', 'right', 'turned white gridlines on a grey fill'],
  ['renderers/sb-whitegrid-muted-scatter-scan', 'x', 'right', 'a scan: turned, blurred, JPEG'],
  ['renderers/r-base-markers-line-scan', 'y', 'right', "a scan's ticks blurred to half their ink"],
  ['renderers/mpl-bmh-markers-line-x200', 'x', 'right', 'ticks blurred by a 200 % upscale'],
  [
    'renderers/sb-white-pastel-markers-line',
    'x',
    'right',
    'no ticks: labels centred where they stand',
  ],
  ['renderers/gg-minimal-markers-line-p64', 'x', 'unconfident', 'three misread labels, no ticks'],
  ['renderers/mpl-x-labels-45', 'x', 'right', 'labels at 45 degrees, centred on their ticks'],
  [
    'renderers/mpl-x-labels-45-anchored',
    'x',
    'right',
    'labels at 45 degrees ending at their ticks',
  ],
  ['renderers/mpl-dates-iso', 'x', 'right', 'ISO dates: a time axis'],
  ['renderers/mpl-dates-months', 'x', 'right', 'month and year in two words: a time axis'],
  ['renderers/mpl-times', 'x', 'right', 'times of day (04:00 lost no decimal point)'],
  ['published/mpl-bars-months', 'x', 'right', 'month names at category slots stay categories'],
];

function chartOf(name) {
  const truth = JSON.parse(fs.readFileSync(path.join(samples, `${name}.json`), 'utf8'));
  return { truth, file: path.join(samples, path.dirname(name), truth.image) };
}

for (const [name, axis, outcome, what] of axes) {
  test(`${name} ${axis}: ${what}`, async () => {
    const { truth, file } = chartOf(name);
    const read = await readAxes(file);
    const got = classifyAxis(truth.axes[axis], read[axis]);
    assert.strictEqual(got.outcome, outcome, `${got.outcome}: ${got.detail}`);
  });
}

test('light labels on a dark background are read', async () => {
  const { file } = chartOf('renderers/mpl-dark_background-bars');
  const read = await readAxes(file);
  assert.deepStrictEqual(
    read.x.ticks.map((t) => t.text),
    ['0', '1', '2', '3', '4'],
  );
});
