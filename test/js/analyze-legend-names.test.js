'use strict';

// analyze names each legend entry as the legend prints it, so a series comes back with
// its name, not only its colour.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { analyze, stopOcr } = require('../..');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples');

// [chart, { colour: name }]
const legends = [
  [
    'published/mpl-markers-line.png',
    { '#1f77b4': 'run 1', '#ff7f0e': 'run 2', '#2ca02c': 'run 3' },
  ],
  // 300 dpi: corners rounded past a fixed radius, and a closed "0" among the tick labels.
  ['published/mpl-300dpi.png', { '#1f77b4': 'model', '#ff7f0e': 'measured' }],
  // The line's colour fringes one glyph of its own entry's text.
  ['published/mpl-hist-density.png', { '#ff7f0e': 'normal fit' }],
  // Keys without a frame, beside the plot area (ggplot2's legend).
  ['renderers/gg-line.png', { '#f77d74': 'alpha', '#0dbd42': 'beta', '#6ba2fe': 'gamma' }],
  ['renderers/gg-col-dodge.png', { '#f8766d': 'before', '#00bfc4': 'after' }],
  [
    'renderers/mpl-bmh-markers-line.png',
    { '#348abd': 'run 1', '#a60628': 'run 2', '#7a68a6': 'run 3' },
  ],
];

for (const [name, expected] of legends) {
  test(`${name}: each legend entry named as printed`, async () => {
    const { legend } = await analyze(path.join(samples, name));
    const read = Object.fromEntries(legend.entries.map((e) => [e.color, e.name]));
    assert.deepStrictEqual(read, expected);
  });
}
