'use strict';

// A line the analysis reads with one y per x is listed along x from end to end by the
// command, the API and the page's server; an explicit --sort or --mode keeps its order.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { digitize } = require('../..');
const { parsePoints } = require('../../lib/output/format');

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
