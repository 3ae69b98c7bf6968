'use strict';

// npm run bench [-- --quick] [-- --build-dir DIR] [-- --modes a,b] [-- --images] [-- --batch]
//               [-- --steps] [-- --color] [-- --turn [-- --against DIR]]
//
// Builds and runs the C++ benchmark binary for its yardsticks (std::sort of as many
// doubles, and every algorithm against its reference algorithm at 20000 pixels),
// then times every mode end to end from JavaScript through the real addon, each
// case in a fresh process, on synthetic charts of about 1e4, 1e5 and 1e6 pixels,
// and prints the tables as Markdown with the targets met or missed; then the image
// rows (bench/images.js): decoding and digitize end to end, the command's time and
// memory, batch throughput; the event loop's largest stall during digitize
// (bench/event-loop.js); every analysis step from 1 to 48 MP (bench/analysis-steps.js);
// digitize with the colour alone against the decode, and the memory of trace --color
// (bench/color-digitize.js); the turn check against the decode (bench/turn-check.js).
// Figures only: nothing here fails on a slow machine.
// --quick takes one run per case and smaller image work; --images only the image rows;
// --batch only the batch rows; --steps only the analysis steps; --color only the colour rows;
// --turn only the turn check (--against DIR: beside another checkout's build, in one run).

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { makeChart, modeCharts } = require('./synthetic-charts');
const { imageFigures, batchFigures } = require('./images');
const { eventLoopFigures } = require('./event-loop');
const { analysisFigures } = require('./analysis');
const { documentFigures } = require('./documents');
const { analysisStepFigures } = require('./analysis-steps');
const { colorFigures } = require('./color-digitize');
const { turnCheckFigures } = require('./turn-check');

const root = path.join(__dirname, '..');
const nominalSizes = [1e4, 1e5, 1e6];
const comparisonPixels = 20000;
const sizeParameter = 1;
const fraction = 0.05;
const unknownMode = 'no such mode';

function parseOptions(args) {
  const options = {
    quick: false,
    images: false,
    batch: false,
    steps: false,
    color: false,
    turn: false,
    against: null,
    buildDir: path.join(root, 'build-bench'),
    modes: Object.keys(modeCharts),
  };
  for (let i = 0; i < args.length; i++) {
    const [flag, inline] = args[i].split('=', 2);
    const value = () => (inline !== undefined ? inline : args[++i]);
    if (flag === '--quick') options.quick = true;
    else if (flag === '--images') options.images = true;
    else if (flag === '--batch') options.batch = true;
    else if (flag === '--steps') options.steps = true;
    else if (flag === '--color') options.color = true;
    else if (flag === '--turn') options.turn = true;
    else if (flag === '--against') options.against = path.resolve(value());
    else if (flag === '--build-dir') options.buildDir = path.resolve(value());
    else if (flag === '--modes') options.modes = value().split(',');
    else throw new Error(`unknown option ${args[i]}`);
  }
  return options;
}

const { median } = require('./median');

// Configures and builds the C++ benchmark binary; false when that fails.
function buildBench(options) {
  const build = [
    ['-S', root, '-B', options.buildDir, '-DPLOTSIFT_BENCH=ON', '-DCMAKE_BUILD_TYPE=Release'],
    ['--build', options.buildDir, '--parallel', '8', '--target', 'plotsift_bench'],
  ];
  for (const args of build) {
    const step = spawnSync('cmake', args, { encoding: 'utf8' });
    if (step.status !== 0) {
      console.error(`cmake ${args.join(' ')} failed:\n${step.stdout}${step.stderr}`);
      return false;
    }
  }
  return true;
}

// The C++ side: build, then run only the yardsticks; every figure keyed by name.
function nativeFigures(options) {
  if (!buildBench(options)) return new Map();
  const run = spawnSync(
    path.join(options.buildDir, 'plotsift_bench'),
    [
      `--benchmark_filter=^sort_doubles/|/(production|literal)/${comparisonPixels}$`,
      '--benchmark_format=json',
      `--benchmark_min_time=${options.quick ? 0.05 : 0.2}`,
    ],
    { encoding: 'utf8', maxBuffer: 1 << 26 },
  );
  if (run.status !== 0) {
    console.error(`plotsift_bench failed:\n${run.stderr}`);
    return new Map();
  }
  const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
  return new Map(
    JSON.parse(run.stdout).benchmarks.map((b) => [
      b.name,
      { ms: b.real_time * toMs[b.time_unit], pixels: b.pixels, identical: b.identical },
    ]),
  );
}

// std::sort of n doubles, from the nearest measured count scaled by n log n.
function sortMs(native, pixels) {
  const nominal = nominalSizes.reduce((a, b) =>
    Math.abs(b - pixels) < Math.abs(a - pixels) ? b : a,
  );
  const measured = native.get(`sort_doubles/${nominal}`);
  if (measured === undefined) return undefined;
  return (measured.ms * (pixels * Math.log(pixels))) / (nominal * Math.log(nominal));
}

function runCase(job, options) {
  const child = spawnSync(
    process.execPath,
    ['--expose-gc', path.join(__dirname, 'case.js'), JSON.stringify(job)],
    { encoding: 'utf8', timeout: options.quick ? 60e3 : 120e3 },
  );
  if (child.error && child.error.code === 'ETIMEDOUT') return { failed: 'timeout' };
  if (child.status !== 0) {
    const lines = child.stderr.split('\n');
    const error = lines.find((line) => /^\w*Error\b/.test(line));
    return { failed: error ? error.slice(0, 100) : child.signal || 'failed' };
  }
  return JSON.parse(child.stdout.trim().split('\n').pop());
}

// Charts are drawn here once and handed to the cases as files, so that a case's
// peak memory is the input plus what trace takes, not what drawing took.
function chartFiles(directory) {
  const files = new Map();
  return (chart, pixels) => {
    const key = `${chart}-${pixels}`;
    if (!files.has(key)) {
      const { x, y } = makeChart(chart, pixels);
      const file = path.join(directory, `${key}.f64`);
      fs.writeFileSync(file, Buffer.concat([Buffer.from(x.buffer), Buffer.from(y.buffer)]));
      files.set(key, file);
    }
    return files.get(key);
  };
}

function endToEnd(options, directory) {
  const runs = options.quick ? 1 : 5;
  const fileOf = chartFiles(directory);
  const baselines = new Map();
  const baselineKb = (file, input) => {
    const key = `${file}/${input}`;
    if (!baselines.has(key))
      baselines.set(key, runCase({ file, input, baseline: true }, options).maxRSS);
    return baselines.get(key);
  };
  const measure = (chart, pixels, mode, input, copy = false) => {
    const file = fileOf(chart, pixels);
    const figures = runCase(
      { file, mode, size: sizeParameter, fraction, runs, input, copy },
      options,
    );
    if (figures.failed) return figures;
    const ms = median(figures.times);
    return {
      pixels: figures.pixels,
      points: figures.points,
      ms,
      nsPerPixel: (ms * 1e6) / figures.pixels,
      extraBytesPerPixel: ((figures.maxRSS - baselineKb(file, input)) * 1024) / figures.pixels,
    };
  };
  const rows = [];
  for (const mode of options.modes) {
    for (const pixels of nominalSizes) {
      rows.push({
        mode,
        chart: modeCharts[mode],
        nominal: pixels,
        ...measure(modeCharts[mode], pixels, mode, 'f64'),
      });
    }
  }
  const reading = [
    { input: 'plain Array', ...measure('markers', 1e6, unknownMode, 'array') },
    { input: 'Float64Array', ...measure('markers', 1e6, unknownMode, 'f64') },
    {
      input: 'copy of both Float64Arrays in JS',
      ...measure('markers', 1e6, unknownMode, 'f64', true),
    },
  ];
  return { rows, reading };
}

const fixed = (value, digits) =>
  value === undefined || Number.isNaN(value) ? '-' : value.toFixed(digits);

function literalComparison(native, name) {
  const production = native.get(`${name}/production/${comparisonPixels}`);
  const literal = native.get(`${name}/literal/${comparisonPixels}`);
  if (production === undefined || literal === undefined) return undefined;
  return {
    speedUp: literal.ms / production.ms,
    literal,
    production,
    identical: literal.identical === 1,
  };
}

const speedUpText = (comparison) =>
  comparison === undefined
    ? '-'
    : `${fixed(comparison.speedUp, 0)}x${comparison.identical ? '' : ' (differs)'}`;

// Growth and the literal comparison go on the 1e6 row of each mode. Modes are
// registered as mode/<name> in the C++ binary, apart from the classes.
function deriveFigures(rows, native) {
  for (const row of rows.filter((r) => !r.failed)) {
    const previous = rows.find((r) => r.mode === row.mode && r.nominal === row.nominal / 10);
    row.growth =
      row.nominal === 1e6 && previous && !previous.failed ? row.ms / previous.ms : undefined;
    row.sortRatio = row.ms / sortMs(native, row.pixels);
    row.comparison =
      row.nominal === 1e6 ? literalComparison(native, `mode/${row.mode}`) : undefined;
  }
}

function modeTable(rows) {
  const lines = [
    '| mode | chart | pixels | points | ms | ns/pixel | growth 1e5->1e6 | x std::sort | speed-up at 2e4 | extra B/pixel |',
    '|---|---|---:|---:|---:|---:|---:|---:|---:|---:|',
  ];
  for (const row of rows) {
    if (row.failed) {
      lines.push(`| ${row.mode} | ${row.chart} | ~${row.nominal} | ${row.failed} | | | | | | |`);
      continue;
    }
    lines.push(
      `| ${row.mode} | ${row.chart} | ${row.pixels} | ${row.points} | ${fixed(row.ms, 2)} | ` +
        `${fixed(row.nsPerPixel, 1)} | ${fixed(row.growth, 1)} | ${fixed(row.sortRatio, 2)} | ` +
        `${row.nominal === 1e6 ? speedUpText(row.comparison) : ''} | ${fixed(row.extraBytesPerPixel, 0)} |`,
    );
  }
  return lines.join('\n');
}

function classTable(native) {
  const names = [...native.keys()]
    .map((name) => name.match(new RegExp(`^(.*)/literal/${comparisonPixels}$`)))
    .filter((match) => match && !match[1].startsWith('mode/'))
    .map((match) => match[1]);
  const lines = [
    '| algorithm | pixels | literal ms | production ms | speed-up | identical |',
    '|---|---:|---:|---:|---:|---|',
  ];
  for (const name of names) {
    const c = literalComparison(native, name);
    lines.push(
      `| ${name} | ${c.literal.pixels} | ${fixed(c.literal.ms, 1)} | ${fixed(c.production.ms, 3)} | ` +
        `${fixed(c.speedUp, 0)}x | ${c.identical ? 'yes' : 'NO'} |`,
    );
  }
  return { text: lines.join('\n'), names };
}

function readingTable(reading, native) {
  const lines = ['| input (1e6 points, unknown mode) | ms | ns/point |', '|---|---:|---:|'];
  for (const r of reading) {
    lines.push(
      r.failed
        ? `| ${r.input} | ${r.failed} | |`
        : `| ${r.input} | ${fixed(r.ms, 2)} | ${fixed(r.nsPerPixel, 1)} |`,
    );
  }
  const sort = native.get('sort_doubles/1000000');
  if (sort)
    lines.push(`| (std::sort of 1e6 doubles, C++) | ${fixed(sort.ms, 2)} | ${fixed(sort.ms, 1)} |`);
  return lines.join('\n');
}

function verdict(label, misses) {
  return `- ${label}: ${misses.length === 0 ? 'met' : `missed by ${misses.join(', ')}`}`;
}

function targets(rows, reading, native, classNames) {
  const large = rows.filter((r) => r.nominal === 1e6);
  const figure = (r, value, digits, unit) =>
    `${r.mode} (${r.failed || `${fixed(value, digits)}${unit}`})`;
  const missing = (value) => value === undefined || Number.isNaN(value);
  const walked = ['Fission_algm', 'Cluster_algm', 'thinned_walk', 'Vertical_compartments'];
  const [plain, typed, copy] = reading;
  return [
    verdict(
      'every mode at 1e6 pixels within 2x std::sort',
      large
        .filter((r) => r.failed || missing(r.sortRatio) || r.sortRatio > 2)
        .map((r) => figure(r, r.sortRatio, 2, 'x')),
    ),
    verdict(
      'growth 1e5 -> 1e6 at most 13x',
      large
        .filter((r) => r.failed || missing(r.growth) || r.growth > 13)
        .map((r) => figure(r, r.growth, 1, 'x')),
    ),
    verdict(
      'at least 100x the literal at 2e4 pixels (fission, clusters, walk, compartments)',
      walked
        .flatMap((w) => {
          const measured = classNames.filter((name) => name === w || name.startsWith(`${w}/`));
          return measured.length === 0
            ? [[w, undefined]]
            : measured.map((name) => [name, literalComparison(native, name)]);
        })
        .filter(([, c]) => c === undefined || !c.identical || c.speedUp < 100)
        .map(([name, c]) => `${name} (${c === undefined ? 'not measured' : speedUpText(c)})`),
    ),
    verdict(
      'peak extra memory at 1e6 pixels at most 200 B/pixel',
      large
        .filter((r) => r.failed || r.extraBytesPerPixel > 200)
        .map((r) => figure(r, r.extraBytesPerPixel, 0, ' B')),
    ),
    verdict(
      'plain Array read at most 30 ns/point',
      plain.failed || plain.nsPerPixel > 30
        ? [`plain Array (${plain.failed || `${fixed(plain.nsPerPixel, 1)} ns`})`]
        : [],
    ),
    verdict(
      'Float64Array read in no more than a copy',
      typed.failed || copy.failed || typed.ms > copy.ms
        ? [
            `Float64Array (${typed.failed || `${fixed(typed.ms, 2)} ms against ${fixed(copy.ms, 2)} ms`})`,
          ]
        : [],
    ),
    `- algorithms compared with their literal form: ${classNames.join(', ') || 'none'}`,
  ].join('\n');
}

function printModeFigures(options, directory) {
  const native = nativeFigures(options);
  const { rows, reading } = endToEnd(options, directory);
  deriveFigures(rows, native);
  const classes = classTable(native);
  console.log(
    `## Modes end to end (Float64Array input, size ${sizeParameter}, fraction ${fraction}, ` +
      `median of ${options.quick ? 1 : 5} runs)\n\n${modeTable(rows)}\n`,
  );
  console.log(
    `## Algorithms against their literal form (C++, ${comparisonPixels} pixels)\n\n${classes.text}\n`,
  );
  console.log(`## Reading the input\n\n${readingTable(reading, native)}\n`);
  console.log(`## Targets\n\n${targets(rows, reading, native, classes.names)}\n`);
}

async function main() {
  const options = parseOptions(process.argv.slice(2));
  // Stop at once, with the package's own message, when the addon is not built.
  require('..');
  const started = Date.now();
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'plotsift-bench-'));
  try {
    if (options.batch) {
      console.log(batchFigures(options, directory));
      return;
    }
    if (options.turn) {
      console.log(await turnCheckFigures(options, directory));
      return;
    }
    if (options.steps || options.color) {
      if (options.steps && buildBench(options)) console.log(analysisStepFigures(options));
      if (options.color) console.log(await colorFigures(options, directory));
      return;
    }
    if (!options.images) printModeFigures(options, directory);
    console.log(await imageFigures(options, directory));
    console.log(await eventLoopFigures(options, directory));
    console.log(await analysisFigures(options, directory));
    if (!options.images) console.log(analysisStepFigures(options));
    console.log(await colorFigures(options, directory));
    console.log(await turnCheckFigures(options, directory));
    console.log(documentFigures(options));
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
  console.log(`(${((Date.now() - started) / 1000).toFixed(0)} s, node ${process.version})`);
}

main();
