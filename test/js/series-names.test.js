'use strict';

// An automatic reading names each series as its legend prints it: in the result, series
// by series or for the colour asked for, and in the command's series column, which falls
// back to the colour where a chart has no legend.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { digitize, stopOcr } = require('../..');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples');
const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');

// [chart, { colour: name }]
const charts = [
  [
    'published/mpl-markers-line.png',
    { '#1f77b4': 'run 1', '#ff7f0e': 'run 2', '#2ca02c': 'run 3' },
  ],
  [
    'renderers/mpl-bmh-markers-line.png',
    { '#348abd': 'run 1', '#a60628': 'run 2', '#7a68a6': 'run 3' },
  ],
  ['published/mpl-bars-grid-default.png', { '#1f77b4': '2019', '#ff7f0e': '2020' }],
  // A key without a frame beside the plot area.
  ['renderers/gg-col-dodge.png', { '#f8766d': 'before', '#00bfc4': 'after' }],
  ['published/gp-hbars.png', { '#9400d3': null }],
];

for (const [name, expected] of charts) {
  test(`${name}: every series named as its legend prints it`, async () => {
    const file = path.join(samples, name);
    const { series } = await digitize(file);
    assert.deepStrictEqual(Object.fromEntries(series.map((s) => [s.color, s.name])), expected);
    for (const [color, want] of Object.entries(expected)) {
      assert.strictEqual((await digitize(file, { color })).name, want, color);
    }
  });
}

test('the command prints the legend name in the series column, else the colour', () => {
  const column = (name) =>
    execFileSync(process.execPath, [bin, 'trace', path.join(samples, name)], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    })
      .trim()
      .split('\n')
      .map((row) => row.split(',')[0]);
  const named = column('published/mpl-markers-line.png');
  assert.strictEqual(named[0], 'series');
  assert.deepStrictEqual([...new Set(named.slice(1))].sort(), ['run 1', 'run 2', 'run 3']);
  assert.deepStrictEqual([...new Set(column('published/gp-hbars.png').slice(1))], ['#9400d3']);
});
