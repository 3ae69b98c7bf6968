'use strict';

// The mask pen's rectangles (include): their pixels join the series' selection under the
// fixed radius and the colour model alike, an excluded rectangle still leaves them out,
// a project's series replays them through the command, and a bad list is refused.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { digitize } = require('../..');
const { parsePoints } = require('../../lib/output/format');
const { temporaryDir } = require('./support/temporary-dir');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const chart = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-markers-line.png');
const green = '#2ca02c';
// A 12 x 12 square on an empty spot of the plot: a marker the size of the chart's own.
const square = [300, 250, 311, 261];
const centre = [305.5, 255.5];

const nearCentre = ({ pixelX, pixelY }) =>
  Array.from(pixelX).filter((x, i) => Math.hypot(x - centre[0], pixelY[i] - centre[1]) < 3);

const selections = [
  ['the colour model', {}, 1],
  ['a fixed radius', { tolerance: 20, mode: 'points-fission' }, 1],
  ['the pen under an excluded rectangle', { exclude: [square] }, 0],
];

for (const [label, options, markers] of selections) {
  test(`the pen's pixels with ${label}`, async () => {
    const plain = await digitize(chart, { color: green, ...options });
    const penned = await digitize(chart, { color: green, include: [square], ...options });
    assert.strictEqual(penned.selected - plain.selected, markers * 144);
    assert.strictEqual(nearCentre(penned).length, markers);
  });
}

test('a project series with pen rectangles replays them through the command', () => {
  const project = {
    plotsift: 'project',
    version: 1,
    series: [{ color: green, include: [square] }],
  };
  const file = path.join(temporaryDir('include'), 'pen.plotsift.json');
  fs.writeFileSync(file, JSON.stringify(project));
  const { status, stdout, stderr } = spawnSync(
    process.execPath,
    [bin, 'trace', chart, '--project', file, '--x-axis', '102.5=0,552.5=10'],
    { encoding: 'utf8' },
  );
  assert.strictEqual(status, 0, stderr);
  const { x, y } = parsePoints(stdout);
  // Within 3 px of the square's centre: x 0 at 102.5 and 10 at 552.5 (45 px a unit), y 12
  // at 100.8 and 2 at 377.2 as read from the ticks (27.6 px a unit).
  const found = Array.from(x).filter(
    (v, i) => Math.abs(v - 4.511) < 3 / 45 && Math.abs(y[i] - 6.403) < 3 / 27.6,
  );
  assert.strictEqual(found.length, 1);
});

const refused = [
  ['without a colour', { include: [square] }, /include needs a color/],
  ['not a list', { color: green, include: 'all' }, /include must be a list/],
  ['a short rectangle', { color: green, include: [[1, 2, 3]] }, /include must be \[x0/],
];

for (const [label, options, message] of refused) {
  test(`include ${label} is refused`, () =>
    assert.rejects(digitize(chart, options), (error) => {
      assert.strictEqual(error.option, 'include');
      assert.match(error.message, message);
      return true;
    }));
}
