#!/usr/bin/env node
'use strict';

// Before `npm test` runs anything: each system tool the tests use that this machine
// lacks, one line each with the Debian package that brings it, then how to install
// them all; exit status 1 if any is missing. With --packages, only the names of the
// missing packages, one a line, for .ci/run to install.
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

function onPath(command) {
  return (process.env.PATH ?? '')
    .split(path.delimiter)
    .some((dir) => dir !== '' && fs.existsSync(path.join(dir, command)));
}

// The major version of clang, whose sanitizer and fuzzer runtimes ship apart.
function clangMajor() {
  const run = spawnSync('clang++', ['--version'], { encoding: 'utf8' });
  return /clang version (\d+)/.exec(run.stdout ?? '')?.[1] ?? null;
}

function fuzzerRuntime(major) {
  const base = `/usr/lib/llvm-${major}/lib/clang`;
  if (!fs.existsSync(base)) return false;
  return fs
    .readdirSync(base)
    .some((version) =>
      fs.existsSync(path.join(base, version, 'lib', 'linux', 'libclang_rt.fuzzer-x86_64.a')),
    );
}

// [what the tests need it for, present(), Debian package]
function tools() {
  const major = clangMajor();
  const list = [
    ['cmake (the C++ tests build)', () => onPath('cmake'), 'cmake'],
    ['g++ (the C++ tests build)', () => onPath('g++'), 'g++'],
    ['make or ninja (the build)', () => onPath('make') || onPath('ninja'), 'make'],
    ['clang++ (sanitizer and fuzzer builds)', () => major !== null, 'clang'],
    ['clang-format (npm run lint:cpp)', () => onPath('clang-format'), 'clang-format'],
    ['clang-tidy (npm run lint:tidy)', () => onPath('run-clang-tidy'), 'clang-tidy'],
    [
      'GoogleTest (npm run test:cpp)',
      () => fs.existsSync('/usr/include/gtest/gtest.h'),
      'libgtest-dev',
    ],
    [
      'Google Benchmark (npm run test:cpp)',
      () => fs.existsSync('/usr/include/benchmark/benchmark.h'),
      'libbenchmark-dev',
    ],
    ['valgrind (npm run check:valgrind)', () => onPath('valgrind'), 'valgrind'],
    [
      '/usr/bin/time (the bench measures peak memory)',
      () => fs.existsSync('/usr/bin/time'),
      'time',
    ],
    ['chromium (npm run test:browser)', () => onPath('chromium'), 'chromium'],
  ];
  if (major !== null) {
    list.push([
      `clang ${major}'s fuzzer runtime (npm run test:fuzz)`,
      () => fuzzerRuntime(major),
      `libclang-rt-${major}-dev`,
    ]);
  }
  return list;
}

const missing = tools().filter(([, present]) => !present());
if (process.argv.includes('--packages')) {
  for (const [, , pkg] of missing) process.stdout.write(`${pkg}\n`);
} else if (missing.length > 0) {
  for (const [what, , pkg] of missing) {
    process.stderr.write(`npm test: ${what} is missing (Debian package ${pkg})\n`);
  }
  const packages = [...new Set(missing.map(([, , pkg]) => pkg))].join(' ');
  process.stderr.write(
    `npm test: install them with "sudo apt-get install ${packages}", or run "sudo bash .ci/run"\n`,
  );
  process.exitCode = 1;
}
