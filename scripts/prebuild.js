'use strict';

// npm run prebuild (and npm pack, through prepack): builds the Release addon for this
// platform in build-prebuild/, linked to run on other machines of its kind, and places
// it where the loader looks for the prebuilt binary.
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { root, prebuildPath } = require('../lib/native/candidates');

const cmakeJs = path.join(root, 'node_modules', 'cmake-js', 'bin', 'cmake-js');
const out = path.join(root, 'build-prebuild');
// Configured each time, so that the flags apply to a build folder made before.
const steps = [
  ['configure', '--release', '--out', out, '--CDPLOTSIFT_PORTABLE=ON'],
  ['build', '--release', '--out', out],
];
for (const step of steps) {
  const run = spawnSync(process.execPath, [cmakeJs, ...step], {
    cwd: root,
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  if (run.status !== 0) {
    process.stderr.write('plotsift: the prebuilt binary could not be built (see above)\n');
    process.exit(1);
  }
}
const target = prebuildPath();
fs.mkdirSync(path.dirname(target), { recursive: true });
fs.copyFileSync(path.join(out, 'Release', 'plotsift.node'), target);
process.stderr.write(`${path.relative(root, target)}: ${fs.statSync(target).size} bytes\n`);
