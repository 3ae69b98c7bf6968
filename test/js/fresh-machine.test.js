'use strict';

// npm test on a machine without the system tools: the check that runs first names each
// missing tool and its Debian package on a line of its own, says how to install them,
// and stops the run.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { temporaryDir } = require('./support/temporary-dir');

const script = path.join(__dirname, '..', '..', 'scripts', 'check-tools.js');

function check(args, pathDirs) {
  return spawnSync(process.execPath, [script, ...args], {
    encoding: 'utf8',
    env: { ...process.env, PATH: pathDirs.join(path.delimiter) },
  });
}

test('a machine with Node.js alone: each missing tool on its own line, then the way to install them', () => {
  const bare = temporaryDir('bare-path');
  fs.symlinkSync(process.execPath, path.join(bare, 'node'));
  const run = check([], [bare]);
  assert.strictEqual(run.status, 1);
  assert.strictEqual(run.stdout, '');
  const lines = run.stderr.trim().split('\n');
  const missing = lines.slice(0, -1);
  for (const tool of ['cmake', 'clang-format', 'valgrind', 'chromium']) {
    assert.ok(
      missing.some((line) => line.includes(`(Debian package ${tool})`)),
      tool,
    );
  }
  for (const line of missing)
    assert.match(line, /^npm test: .+ is missing \(Debian package [\w.+-]+\)$/);
  assert.match(
    lines.at(-1),
    /^npm test: install them with "sudo apt-get install [\w .+-]+", or run "sudo bash \.ci\/run"$/,
  );
  const packages = check(['--packages'], [bare]).stdout.trim().split('\n');
  assert.deepStrictEqual(
    packages,
    missing.map((line) => /Debian package ([\w.+-]+)/.exec(line)[1]),
  );
});
