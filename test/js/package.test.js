'use strict';

// The package as users get it: npm pack, then the tarball installed into an empty
// project twice, once with no build tools on PATH and once with --ignore-scripts. Both
// must work from the prebuilt binary alone: require and import by name, the command,
// the same trace output as this tree, and the types under tsc --strict.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');
const { temporaryDir } = require('./support/temporary-dir');

const root = path.join(__dirname, '..', '..');
const { version } = require('../../package.json');
const exportNames = Object.keys(require('../..'));
const work = temporaryDir('package');

// npm's variables of an enclosing `npm test` are left out, so that each npm below reads
// only its own command line.
function cleanEnv(extra = {}) {
  const env = Object.fromEntries(
    Object.entries(process.env).filter(([name]) => !/^npm_/i.test(name)),
  );
  return { ...env, ...extra };
}

function findOnPath(command) {
  return (process.env.PATH || '')
    .split(path.delimiter)
    .map((dir) => path.join(dir, command))
    .find((file) => fs.existsSync(file));
}

// A PATH with node, npm, npx and sh only: no cmake, c++, g++, clang++, make or ninja.
function toolchainFreePath() {
  const bin = path.join(work, 'bin');
  fs.mkdirSync(bin);
  const tools = { node: process.execPath, npm: findOnPath('npm'), npx: findOnPath('npx') };
  tools.sh = findOnPath('sh');
  for (const [name, target] of Object.entries(tools)) {
    fs.symlinkSync(fs.realpathSync(target), path.join(bin, name));
  }
  return bin;
}

function run(command, args, options) {
  const started = Date.now();
  return new Promise((resolve) => {
    const child = spawn(command, args, { ...options, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('close', (code) =>
      resolve({ code, stdout, stderr, seconds: (Date.now() - started) / 1000 }),
    );
  });
}

function pack() {
  const packed = spawnSync('npm', ['pack', '--json', '--pack-destination', work], {
    cwd: root,
    env: cleanEnv(),
    encoding: 'utf8',
  });
  assert.strictEqual(packed.status, 0, packed.stderr);
  const [{ filename, files }] = JSON.parse(packed.stdout);
  return { tarball: path.join(work, filename), files: files.map((file) => file.path) };
}

async function installInto(name, tarball, { flags = [], env = cleanEnv() } = {}) {
  const project = path.join(work, name);
  fs.mkdirSync(project);
  fs.writeFileSync(
    path.join(project, 'package.json'),
    JSON.stringify({ name: `app-${name}`, version: '1.0.0', private: true }),
  );
  const args = ['install', '--prefer-offline', '--no-audit', '--no-fund', ...flags, tarball];
  const installed = await run('npm', args, { cwd: project, env });
  assert.strictEqual(installed.code, 0, installed.stderr);
  return { project, env, seconds: installed.seconds, output: installed.stdout + installed.stderr };
}

const traceArgs = [
  [
    'trace',
    path.join(root, 'examples', 'charts', 'bars-vertical.png'),
    ...['--color', '#ff7f0e', '--mode', 'bar_vertical-fission'],
    ...['--x-axis', '60=0,420=6', '--y-axis', '280=0,40=100'],
  ],
  [
    'trace',
    path.join(root, 'examples', 'charts', 'line.png'),
    ...['--color', '#d62728', '--mode', 'curves-fission', '--format', 'json'],
  ],
  // A PDF's vector figure: pdf.js, its worker thread and its font data, as installed.
  ['trace', path.join(root, 'samples', 'documents', 'charts', 'matplotlib-bars.pdf')],
];

function sourceTreeTrace(args) {
  const traced = spawnSync(process.execPath, [path.join(root, 'bin', 'plotsift.js'), ...args], {
    encoding: 'utf8',
  });
  assert.strictEqual(traced.status, 0, traced.stderr);
  return traced.stdout;
}

async function checkInstalled({ project, env }) {
  const node = (args) => run(process.execPath, args, { cwd: project, env });

  const required = await node(['-p', "JSON.stringify(Object.keys(require('plotsift')))"]);
  assert.deepStrictEqual(JSON.parse(required.stdout), exportNames, required.stderr);

  const names = exportNames.join(', ');
  fs.writeFileSync(
    path.join(project, 'by-name.mjs'),
    `import { ${names} } from 'plotsift';\n` +
      `console.log(JSON.stringify([${names}].map((value) => typeof value)));\n`,
  );
  const imported = await node(['by-name.mjs']);
  assert.strictEqual(imported.code, 0, imported.stderr);
  for (const [index, kind] of JSON.parse(imported.stdout).entries())
    assert.notStrictEqual(kind, 'undefined', `${exportNames[index]} imported by name`);

  const versioned = await run('npx', ['--no-install', 'plotsift', '--version'], {
    cwd: project,
    env,
  });
  assert.strictEqual(versioned.stdout, `${version}\n`, versioned.stderr);

  for (const args of traceArgs) {
    const traced = await run('npx', ['--no-install', 'plotsift', ...args], { cwd: project, env });
    assert.strictEqual(traced.code, 0, traced.stderr);
    assert.strictEqual(traced.stdout, sourceTreeTrace(args));
  }
}

// tsc over the README's examples, and a file that names every runtime export: an
// export without a declaration is an excess property, a declaration without an export
// a missing one.
async function checkTypes({ project, env }) {
  fs.copyFileSync(path.join(root, 'test', 'types', 'readme.mts'), path.join(project, 'readme.mts'));
  fs.writeFileSync(
    path.join(project, 'exports.cts'),
    "import plotsift = require('plotsift');\n" +
      'export const declared: { [name in keyof typeof plotsift]: true } = {\n' +
      exportNames.map((name) => `  ${name}: true,\n`).join('') +
      '};\n',
  );
  const tsc = path.join(root, 'node_modules', 'typescript', 'bin', 'tsc');
  const args = ['--strict', '--noEmit', '--module', 'nodenext', '--target', 'es2022'];
  const checked = await run(process.execPath, [tsc, ...args, 'readme.mts', 'exports.cts'], {
    cwd: project,
    env,
  });
  assert.strictEqual(checked.code, 0, checked.stdout + checked.stderr);
}

// The versions of a library that a binary asks for (GLIBC, GLIBCXX), newest first.
function symbolVersions(binary, library) {
  const table = spawnSync('objdump', ['-T', binary], { encoding: 'utf8' }).stdout;
  const found = [...table.matchAll(new RegExp(`\\(${library}_([0-9.]+)\\)`, 'g'))];
  const versions = found.map(([, version]) => version.split('.').map(Number));
  return versions.sort((a, b) => b[0] - a[0] || b[1] - a[1] || (b[2] ?? 0) - (a[2] ?? 0));
}

// Held at glibc 2.17 (what the README promises; 2.14 today) and no libstdc++.
function checkPortable(t, binary) {
  const [newest] = symbolVersions(binary, 'GLIBC');
  t.diagnostic(`the prebuilt binary needs glibc ${newest.join('.')}`);
  assert.ok(newest[0] === 2 && newest[1] <= 17, `glibc ${newest.join('.')} is newer than 2.17`);
  assert.deepStrictEqual(symbolVersions(binary, 'GLIBCXX'), [], 'no libstdc++');
}

test('the packed tarball installs and works without build tools', async (t) => {
  const { tarball, files } = pack();
  const prebuilt = files.find((file) => /^prebuilds\/[^/]+\/.+\.node$/.test(file));
  assert.ok(prebuilt, 'a prebuilt binary');
  if (process.platform === 'linux' && findOnPath('objdump'))
    checkPortable(t, path.join(root, prebuilt));
  assert.ok(!files.some((file) => file.startsWith('build/')), 'no local build');

  const bare = cleanEnv({ PATH: toolchainFreePath() });
  const [noTools, noScripts] = await Promise.all([
    installInto('no-tools', tarball, { env: bare }),
    installInto('no-scripts', tarball, { flags: ['--ignore-scripts'] }),
  ]);
  t.diagnostic(`install without build tools: ${noTools.seconds.toFixed(1)} s`);
  t.diagnostic(`install with --ignore-scripts: ${noScripts.seconds.toFixed(1)} s`);
  assert.doesNotMatch(noTools.output, /plotsift on |ERR!/);
  for (const installed of [noTools, noScripts]) {
    assert.ok(!fs.existsSync(path.join(installed.project, 'node_modules', 'plotsift', 'build')));
  }

  await Promise.all([checkInstalled(noTools), checkInstalled(noScripts), checkTypes(noScripts)]);

  // A local build that cannot load (a build cut short, say) is passed over.
  const brokenBuild = path.join(noScripts.project, 'node_modules', 'plotsift', 'build', 'Release');
  fs.mkdirSync(brokenBuild, { recursive: true });
  fs.writeFileSync(path.join(brokenBuild, 'plotsift.node'), 'not a shared library');
  const passedOver = await run('npx', ['--no-install', 'plotsift', ...traceArgs[0]], {
    cwd: noScripts.project,
    env: noScripts.env,
  });
  assert.strictEqual(passedOver.stdout, sourceTreeTrace(traceArgs[0]), passedOver.stderr);

  // Without the prebuilt binary: help still works, the first native call says what to
  // install, and so does the install step, which finds no build tools.
  const installedPackage = path.join(noTools.project, 'node_modules', 'plotsift');
  fs.rmSync(path.join(installedPackage, 'prebuilds'), { recursive: true });
  const remedy = /CMake 3\.15 or later, a C\+\+17 compiler .*npm rebuild plotsift/;
  const helped = await run('npx', ['--no-install', 'plotsift', '--help'], {
    cwd: noTools.project,
    env: bare,
  });
  assert.match(helped.stdout, /^Usage: plotsift/);
  const traced = await run('npx', ['--no-install', 'plotsift', ...traceArgs[0]], {
    cwd: noTools.project,
    env: bare,
  });
  assert.strictEqual(traced.code, 1);
  assert.match(traced.stderr, remedy);
  assert.strictEqual(traced.stderr.trim().split('\n').length, 1, traced.stderr);
  const rebuilt = await run(process.execPath, [path.join('lib', 'native', 'install.js')], {
    cwd: installedPackage,
    env: bare,
  });
  assert.strictEqual(rebuilt.code, 1);
  assert.match(rebuilt.stderr, /CMake, a C\+\+ compiler, make or ninja cannot be found/);
  assert.match(rebuilt.stderr, remedy);
});

// engines promises no Node.js version that a runtime dependency refuses.
test('engines is within the range of every runtime dependency', () => {
  const semver = require('semver');
  const listed = spawnSync('npm', ['ls', '--omit=dev', '--all', '--parseable'], {
    cwd: root,
    env: cleanEnv(),
    encoding: 'utf8',
  });
  const ours = require('../../package.json').engines.node;
  const refusals = listed.stdout
    .trim()
    .split('\n')
    .slice(1)
    .map((dir) => JSON.parse(fs.readFileSync(path.join(dir, 'package.json'), 'utf8')))
    .filter(({ engines }) => engines?.node && !semver.subset(ours, engines.node))
    .map(({ name, engines }) => `${name} needs ${engines.node}`);
  assert.deepStrictEqual(refusals, [], `engines.node is ${ours}`);
});
