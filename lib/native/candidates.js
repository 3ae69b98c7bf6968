'use strict';

// Where the native part of plotsift may be, most specific first: a build made on this
// machine (build/Release, then build/Debug: it exists only when someone built from
// source here, and then it is what they meant to run), then the prebuilt binary that
// the package ships for this platform. Node-API is ABI-stable, so one prebuilt binary
// serves every Node version; its name follows the prebuilds/<platform>-<arch>/ layout
// that the prebuild loaders of the ecosystem read, tagged with the C library on Linux.
const fs = require('node:fs');
const path = require('node:path');

const root = path.join(__dirname, '..', '..');

// The C library this process runs on, read from its memory map (a process report
// says the same but takes milliseconds).
function linuxLibc() {
  try {
    return /\/ld-musl-/.test(fs.readFileSync('/proc/self/maps', 'utf8')) ? 'musl' : 'glibc';
  } catch {
    return process.report.getReport().header.glibcVersionRuntime ? 'glibc' : 'musl';
  }
}

let linuxFlavour;
function libc() {
  if (process.platform !== 'linux') return undefined;
  return (linuxFlavour ??= linuxLibc());
}

function platformName() {
  return `${process.platform}-${process.arch}`;
}

function prebuildPath() {
  const tags = ['node', 'napi', libc(), 'node'].filter(Boolean);
  return path.join(root, 'prebuilds', platformName(), tags.join('.'));
}

const localBuilds = ['Release', 'Debug'].map((kind) =>
  path.join(root, 'build', kind, 'plotsift.node'),
);

module.exports = { root, libc, platformName, prebuildPath, localBuilds };
