'use strict';

const path = require('node:path');

// The addon as cmake-js builds it; a Debug build is used when no Release build exists.
function loadAddon() {
  const root = path.join(__dirname, '..');
  let lastError;
  for (const kind of ['Release', 'Debug']) {
    try {
      return require(path.join(root, 'build', kind, 'plotsift.node'));
    } catch (error) {
      if (error.code !== 'MODULE_NOT_FOUND') throw error;
      lastError = error;
    }
  }
  throw new Error(
    `plotsift: the native addon is not built (run "npm install"): ${lastError.message}`,
  );
}

module.exports = loadAddon();
