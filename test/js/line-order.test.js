'use strict';

// A line the analysis reads with one y per x is listed along x from end to end by the
// command, the API and the page's server; an explicit --sort or --mode keeps its order.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { digitize } = require('../..');
const { parsePoints } = require('../../lib/output/format');
const { isFunctionLike } = require('../../lib/analysis/function-like');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const dashed = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-line-dashed.png');
const blue = '#1f77b4';

const ascending = (xs) => Array.from(xs).every((x, i) => i === 0 || xs[i - 1] <= x);

function traced(...flags) {
  const args = [bin, 'trace', dashed, '--color', blue, ...flags];
  const { status, stdout, stderr } = spawnSync(process.execPath, args, { encoding: 'utf8' });
  assert.strictEqual(status, 0, stderr);
  return parsePoints(stdout).x;
}

// A stroke `width` px thick along y = f(x) for x in [0, 200), as row-major pixels.
function stroke(f, width, columns = 200) {
  const pixels = [];
  for (let x = 0; x < columns; x++) {
    for (const y0 of [].concat(f(x))) {
      for (let dy = 0; dy < width; dy++) pixels.push([x, Math.round(y0) + dy]);
    }
  }
  pixels.sort((a, b) => a[1] - b[1] || a[0] - b[0]);
  return { xs: pixels.map((p) => p[0]), ys: pixels.map((p) => p[1]) };
}

const shapes = [
  ['a wave', (x) => 100 + 40 * Math.sin(x / 15), 3, true],
  // Each flank 20 px a column: the tip's columns hold both flanks for about a width.
  ['a sharp peak', (x) => 20 * Math.abs(x - 100), 3, true],
  ['a stray speck above the line', (x) => (x === 50 ? [20, 100] : 100), 3, true],
  ['a loop back over x', (x) => (x < 150 ? 100 : [100 - (x - 150), 100 + (x - 150)]), 3, false],
  ['two lines of one colour', () => [60, 140], 3, false],
];

for (const [label, f, width, expected] of shapes) {
  test(`${label} is ${expected ? '' : 'not '}function-like`, () =>
    assert.strictEqual(isFunctionLike(stroke(f, width), width), expected));
}

test('an automatic line reading is listed in increasing x by the command and the API', async () => {
  assert.ok(ascending(traced()), 'command');
  const result = await digitize(dashed, { color: blue });
  assert.strictEqual(result.settings.sort, 'x');
  assert.ok(ascending(result.x), 'API');
});

test('--sort none and --mode keep the order of the walk along the line', () => {
  for (const flags of [
    ['--sort', 'none'],
    ['--mode', 'curves-fission', '--size', '3'],
  ]) {
    const x = traced(...flags);
    assert.ok(x.length > 10 && !ascending(x), flags.join(' '));
  }
});
