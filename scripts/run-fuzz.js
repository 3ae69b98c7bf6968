#!/usr/bin/env node
'use strict';
// Builds the libFuzzer targets with clang in build-fuzz and runs every one of them
// from its seed corpus, as many at a time as there are processors, then prints the
// executions per target and in total. A difference between a fast class and its reference, a sanitizer report, a
// hang or a memory blow-up stops that target and fails the run; the crashing input
// is left in fuzz/corpus-work/.
//
//   node scripts/run-fuzz.js --runs      fixed runs with seed 1 (deterministic, for CI)
//   node scripts/run-fuzz.js --time 600  600 seconds per target, keeping new inputs
//   node scripts/run-fuzz.js --time 60 fission_algm bar_algm
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.join(__dirname, '..');
const build = path.join(root, 'build-fuzz');
const work = path.join(root, 'fuzz', 'corpus-work');

// Fixed runs per target: the literal references differ in cost by two orders of
// magnitude under the sanitizers, and these keep every target near 20 seconds on one
// core of a current machine.
const FIXED_RUNS = {
  query_box: 200000,
  cluster_algm: 30000,
  thinned_walk: 20000,
  horizontal_grouping_algm: 12000,
  fission_algm: 10000,
  bar_algm: 6000,
  points_curves_algm: 5000,
  vertical_compartments: 25000,
  histogram_algm: 18000,
  step_size_graph_algm: 20000,
  autotrace: 8000,
  // The raster analysis runs a whole chart pipeline on each image, about 50 a second.
  analysis: 1000,
  // The whole layout of a chart up to 96 x 96 for the axes, about 50 a second.
  axis_layout: 1000,
  // Every evidence reader on an image up to 64 x 64, both box orientations, about 350 a second.
  evidence: 7000,
};
const DEFAULT_RUNS = 5000;

function parseArguments(argv) {
  const options = { runs: false, time: 0, targets: [] };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--runs') options.runs = true;
    else if (argv[i] === '--time') options.time = Number(argv[++i]);
    else options.targets.push(argv[i]);
  }
  if (!options.runs && !(options.time > 0)) options.time = 60;
  return options;
}

function buildTargets() {
  const env = { ...process.env, CC: 'clang', CXX: 'clang++' };
  execFileSync(
    'cmake',
    ['-S', root, '-B', build, '-DPLOTSIFT_FUZZ=ON', '-DCMAKE_BUILD_TYPE=RelWithDebInfo'],
    { env, stdio: ['ignore', 'ignore', 'inherit'] },
  );
  const jobs = String(os.availableParallelism());
  execFileSync('cmake', ['--build', build, '--parallel', jobs], {
    env,
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

function fuzzArguments(name, options) {
  const scratch = path.join(work, name);
  // A fixed run starts from the committed corpus alone, so it is the same every time.
  if (options.runs) fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  const limits = options.runs
    ? [`-runs=${FIXED_RUNS[name] || DEFAULT_RUNS}`, '-seed=1']
    : [`-max_total_time=${options.time}`];
  return [
    scratch,
    path.join(root, 'fuzz', 'corpus', name),
    ...limits,
    '-timeout=30',
    '-rss_limit_mb=2048',
    '-print_final_stats=1',
    `-artifact_prefix=${scratch}-`,
  ];
}

function runTarget(name, options) {
  return new Promise((resolve) => {
    const binary = path.join(build, 'fuzz', `${name}_fuzz`);
    const child = spawn(binary, fuzzArguments(name, options), {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let log = '';
    child.stderr.on('data', (chunk) => {
      log += chunk;
    });
    child.on('close', (code) => {
      const executed = /stat::number_of_executed_units:\s*(\d+)/.exec(log);
      resolve({ name, code, runs: executed ? Number(executed[1]) : 0, log });
    });
  });
}

async function runAll(names, options) {
  const results = [];
  const queue = [...names];
  const lanes = Math.max(1, os.availableParallelism());
  await Promise.all(
    Array.from({ length: lanes }, async () => {
      while (queue.length > 0) results.push(await runTarget(queue.shift(), options));
    }),
  );
  return results.sort((a, b) => a.name.localeCompare(b.name));
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  try {
    buildTargets();
  } catch {
    console.error('run-fuzz: building the fuzz targets failed (see the compiler output above)');
    process.exitCode = 1;
    return;
  }
  const available = fs
    .readdirSync(path.join(build, 'fuzz'))
    .filter((file) => file.endsWith('_fuzz'))
    .map((file) => file.slice(0, -'_fuzz'.length));
  const names = options.targets.length > 0 ? options.targets : available;
  const results = await runAll(names, options);
  let total = 0;
  let failed = 0;
  for (const result of results) {
    total += result.runs;
    const verdict = result.code === 0 ? 'ok' : `FAILED (exit ${result.code})`;
    console.log(
      `${result.name.padEnd(28)} ${String(result.runs).padStart(10)} executions  ${verdict}`,
    );
    if (result.code !== 0) {
      failed += 1;
      process.stderr.write(result.log.split('\n').slice(-60).join('\n'));
    }
  }
  console.log(
    `${'total'.padEnd(28)} ${String(total).padStart(10)} executions, ` +
      `${failed} target(s) failed`,
  );
  process.exitCode = failed > 0 ? 1 : 0;
}

main();
