'use strict';

const path = require('node:path');

// The addon as cmake-js builds it; a Debug build is used when no Release build exists.
function loadAddon() {
  const candidates = ['Release', 'Debug'].map((kind) =>
    path.join(__dirname, 'build', kind, 'plotsift.node'));
  let lastError;
  for (const file of candidates) {
    try {
      return require(file);
    } catch (error) {
      if (error.code !== 'MODULE_NOT_FOUND') throw error;
      lastError = error;
    }
  }
  throw new Error(`plotsift: the native addon is not built (run "npm install"): ${lastError.message}`);
}

const addon = loadAddon();

module.exports = { trace: addon.trace };
