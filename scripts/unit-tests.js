'use strict';

// The JavaScript tests of the quick loop (npm run check): every file of test/js but the
// packed-package test, which packs and installs the tarball twice, and the seeded
// argument fuzzing; npm test runs those too, with the browser, C++, sanitizer and fuzz
// runs. Arguments after -- go to node --test (--test-name-pattern=..., say).
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const dir = path.join(__dirname, '..', 'test', 'js');
const slow = new Set(['package.test.js', 'argument-fuzz.test.js']);

const files = fs
  .readdirSync(dir)
  .filter((name) => name.endsWith('.test.js') && !slow.has(name))
  .map((name) => path.join(dir, name));
const run = spawnSync(process.execPath, ['--test', ...process.argv.slice(2), ...files], {
  stdio: 'inherit',
});
process.exitCode = run.status ?? 1;
