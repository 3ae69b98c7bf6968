'use strict';

// A fresh folder under the system's temporary folder, removed with all it holds when
// the test that made it ends (or, made outside a test, when the file's tests end).
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after } = require('node:test');

function temporaryDir(prefix) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `plotsift-${prefix}-`));
  after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

module.exports = { temporaryDir };
