'use strict';

// npm's install step. Where the prebuilt binary loads, there is nothing to build and
// nothing is printed. Otherwise (no prebuilt binary for this system, one that cannot
// load here, --build-from-source, or a build from source that is already here and must
// follow the sources) cmake-js builds the addon, after a check that the tools exist, so
// that a missing tool gives one line that says what to install instead of the build
// tool's own messages.
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { root, localBuilds } = require('./candidates');
const { loadPrebuild, remedy, systemName } = require('./load');

function prebuildLoads() {
  try {
    loadPrebuild();
    return true;
  } catch {
    return false;
  }
}

// Why the addon must be built here, or undefined when the prebuilt binary will do.
function buildReason() {
  if (process.env.npm_config_build_from_source === 'true')
    return 'building from source was asked for';
  if (localBuilds.some((file) => fs.existsSync(file))) return 'a build from source is here';
  if (!prebuildLoads()) return 'no prebuilt binary loads here';
  return undefined;
}

function onPath(command) {
  const extensions = process.platform === 'win32' ? ['.exe', '.cmd', ''] : [''];
  return (process.env.PATH || '')
    .split(path.delimiter)
    .some((dir) => dir && extensions.some((ext) => fs.existsSync(path.join(dir, command + ext))));
}

// On Windows cmake-js finds Visual Studio itself; elsewhere these must be on PATH.
function missingTools() {
  if (process.platform === 'win32') return onPath('cmake') ? [] : ['CMake'];
  const wanted = [
    ['CMake', ['cmake']],
    ['a C++ compiler', [process.env.CXX, 'c++', 'g++', 'clang++'].filter(Boolean)],
    ['make or ninja', ['make', 'ninja']],
  ];
  return wanted.filter(([, commands]) => !commands.some(onPath)).map(([what]) => what);
}

function build() {
  const cmakeJs = path.join(
    path.dirname(require.resolve('cmake-js/package.json')),
    'bin',
    'cmake-js',
  );
  const run = spawnSync(process.execPath, [cmakeJs, 'compile', '--release'], {
    cwd: root,
    stdio: 'inherit',
  });
  return run.status === 0;
}

function fail(what) {
  process.stderr.write(`plotsift on ${systemName()}: ${what}: ${remedy}\n`);
  process.exitCode = 1;
}

function install() {
  const reason = buildReason();
  if (!reason) return;
  const missing = missingTools();
  if (missing.length) fail(`${reason}, but ${missing.join(', ')} cannot be found`);
  else if (!build()) fail(`${reason}, but the build failed`);
}

install();
