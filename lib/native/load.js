'use strict';

// Loads the first candidate that exists and loads here; a candidate that exists but
// cannot load (a prebuilt binary that needs a newer C library, say) is passed over, and
// its reason is named in the error when nothing loads.
const fs = require('node:fs');
const path = require('node:path');
const { PlotsiftError, codes } = require('../errors');
const { root, libc, platformName, prebuildPath, localBuilds } = require('./candidates');

const remedy =
  'install CMake 3.15 or later, a C++17 compiler (g++ or clang++) and make or ninja, ' +
  'then run "npm rebuild plotsift"';

function systemName() {
  const flavour = libc();
  return flavour ? `${platformName()} (${flavour})` : platformName();
}

function loadFirst(candidates) {
  const failures = [];
  for (const file of candidates.filter((candidate) => fs.existsSync(candidate))) {
    try {
      return require(file);
    } catch (error) {
      failures.push(`${path.relative(root, file)}: ${error.message.split('\n')[0]}`);
    }
  }
  const found = failures.length ? ` (${failures.join('; ')})` : '';
  throw new PlotsiftError(
    codes.NATIVE,
    `the native part of plotsift does not load on ${systemName()}${found}: no prebuilt ` +
      `binary runs here and none was built from source; ${remedy}`,
  );
}

const loadBinding = () => loadFirst([...localBuilds, prebuildPath()]);
const loadPrebuild = () => loadFirst([prebuildPath()]);

module.exports = { loadBinding, loadPrebuild, remedy, systemName };
