'use strict';

// The image rows of npm run bench, all measured in one run:
//   - digitize of one file end to end against sharp alone decoding it to raw RGBA, on
//     line charts of about 1, 12 and 48 megapixels drawn here (each case a fresh
//     process, one untimed run, then the median of the timed runs);
//   - plotsift trace of the 12 MP chart as a process under /usr/bin/time -v: wall
//     time and peak resident set size, against the raw RGBA size plus the peak of the
//     same runtime printing its version (the baseline);
//   - plotsift batch of 200 sample charts from samples/published with --jobs 1 and
//     --jobs = cores: images per second, and the ratio to cores x the one-job rate;
//     beside it, sharp alone decoding the same files one at a time and cores at a
//     time, which shows how far the machine's cores are free to scale at all.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { writeLineChart } = require('./line-chart');

const root = path.join(__dirname, '..');
const bin = path.join(root, 'bin', 'plotsift.js');
const charts = [
  { name: '1 MP', width: 1155, height: 866 },
  { name: '12 MP', width: 4000, height: 3000 },
  { name: '48 MP', width: 8000, height: 6000 },
];

const { median } = require('./median');
const fixed = (value, digits) =>
  value === undefined || Number.isNaN(value) ? '-' : value.toFixed(digits);

function runCase(job) {
  const child = spawnSync(
    process.execPath,
    [path.join(__dirname, 'image-case.js'), JSON.stringify(job)],
    { encoding: 'utf8', timeout: 600e3 },
  );
  if (child.status !== 0) return { failed: child.stderr.split('\n')[0] || child.signal };
  return JSON.parse(child.stdout.trim().split('\n').pop());
}

function endToEnd(made, runs) {
  return made.map(({ chart, file, options }) => {
    const sharpAlone = runCase({ kind: 'sharp', file, runs });
    const whole = runCase({ kind: 'digitize', file, options, runs });
    if (sharpAlone.failed || whole.failed)
      return { chart, failed: sharpAlone.failed || whole.failed };
    const sharpMs = median(sharpAlone.times);
    const digitizeMs = median(whole.times);
    return { chart, sharpMs, digitizeMs, ratio: digitizeMs / sharpMs, points: whole.points };
  });
}

// /usr/bin/time -v: the wall time of the process and its peak resident set size.
function timed(args) {
  const start = process.hrtime.bigint();
  const child = spawnSync('/usr/bin/time', ['-v', process.execPath, bin, ...args], {
    encoding: 'utf8',
  });
  const wallMs = Number(process.hrtime.bigint() - start) / 1e6;
  const peak = /Maximum resident set size \(kbytes\): (\d+)/.exec(child.stderr || '');
  const seconds = (name) =>
    Number(new RegExp(`${name} time \\(seconds\\): ([\\d.]+)`).exec(child.stderr)?.[1]);
  if (child.error || !peak) return { failed: child.error ? child.error.code : 'no figures' };
  const cpuMs = 1000 * (seconds('User') + seconds('System'));
  return { code: child.status, wallMs, cpuMs, peakMb: (Number(peak[1]) * 1024) / 1e6 };
}

function traceProcess(made, runs, directory) {
  const { chart, file, options } = made.find((m) => m.chart.name === '12 MP');
  const axis = (pairs) => pairs.map(([pixel, value]) => `${pixel}=${value}`).join(',');
  const args = [
    'trace',
    file,
    '--color',
    options.color,
    '--tolerance',
    String(options.tolerance),
    '--mode',
    options.mode,
    '--size',
    String(options.size),
    '--x-axis',
    axis(options.xAxis),
    '--y-axis',
    axis(options.yAxis),
    '--out',
    path.join(directory, 'points.csv'),
  ];
  return memoryAgainstRaw(args, chart, runs);
}

// The command's wall time and peak resident set size against 3x the chart's raw RGBA
// plus the baseline, the peak of the same runtime printing its version.
function memoryAgainstRaw(args, chart, runs) {
  const traces = Array.from({ length: Math.max(runs, 1) }, () => timed(args));
  const baselines = Array.from({ length: Math.max(runs, 1) }, () => timed(['--version']));
  const failed = [...traces, ...baselines].find((t) => t.failed || t.code !== 0);
  if (failed) return { failed: failed.failed || `exit code ${failed.code}` };
  const rawMb = (chart.width * chart.height * 4) / 1e6;
  const baselineMb = median(baselines.map((t) => t.peakMb));
  return {
    wallMs: median(traces.map((t) => t.wallMs)),
    peakMb: median(traces.map((t) => t.peakMb)),
    rawMb,
    baselineMb,
    limitMb: 3 * rawMb + baselineMb,
  };
}

// Jobs from the published samples: each chart's series in turn, with the truth's
// mode and an explicit tolerance, until there are `count`; `axes` 'given' takes pixel
// coordinates (the pipeline of the rows above), 'read' leaves the axes to be read from
// the tick labels by OCR. Returns the manifest and the image of each job.
function sampleManifest(count, directory, axes) {
  const folder = path.join(root, 'samples', 'published');
  const series = fs
    .readdirSync(folder)
    .filter((name) => name.endsWith('.json'))
    .sort()
    .flatMap((name) => {
      const truth = JSON.parse(fs.readFileSync(path.join(folder, name), 'utf8'));
      return (truth.series || [])
        .filter((s) => s.mode && s.color)
        .map((s) => ({ image: path.join(folder, truth.image), color: s.color, mode: s.mode }));
    });
  const lines = Array.from({ length: count }, (_, k) => {
    const { image, color, mode } = series[k % series.length];
    const given = axes === 'given' ? { xAxis: null, yAxis: null } : {};
    return JSON.stringify({ image, options: { color, mode, tolerance: 40, ...given } });
  });
  const manifest = path.join(directory, `samples-${axes}-${count}.jsonl`);
  fs.writeFileSync(manifest, `${lines.join('\n')}\n`);
  return { manifest, files: lines.map((line) => JSON.parse(line).image) };
}

// The decoder alone on the same files: images per second, `inFlight` at a time.
function decoderRate(files, inFlight, kind = 'sharp-many') {
  const figures = runCase({ kind, files, inFlight, runs: 1 });
  return figures.failed ? undefined : files.length / (figures.times[0] / 1000);
}

function batchRun(jobs, manifest, expected, directory) {
  const out = path.join(directory, `results-${jobs}.jsonl`);
  const figures = timed(['batch', manifest, '--out', out, '--jobs', String(jobs)]);
  if (figures.failed) return figures;
  const lines = fs.readFileSync(out, 'utf8').trim().split('\n');
  if (lines.length !== expected) return { failed: `${lines.length} result lines of ${expected}` };
  const failed = lines.filter((line) => 'error' in JSON.parse(line)).length;
  return failed ? { failed: `${failed} jobs failed` } : figures;
}

// A run of `count` jobs as a whole process (its start included), and with `twice`
// (a manifest of 2 x count) also the fixed start: the wall time of count jobs less
// the time count jobs take once running (those of the second run over its extra time).
function batchRate(jobs, { count, once, twice }, directory) {
  const first = batchRun(jobs, once, count, directory);
  if (first.failed || !twice) return { ...first, perSecond: count / (first.wallMs / 1000) };
  const doubled = batchRun(jobs, twice, 2 * count, directory);
  if (doubled.failed) return doubled;
  const runningMs = doubled.wallMs - first.wallMs;
  return {
    ...first,
    perSecond: count / (first.wallMs / 1000),
    steady: count / (runningMs / 1000),
    startMs: first.wallMs - runningMs,
  };
}

// plotsift batch with --jobs 1 and --jobs = cores, given axes and axes read by OCR;
// the fixed start of each except the one-job OCR run (800 OCR reads in one process).
function batchThroughput(count, directory) {
  const cores = os.availableParallelism();
  const kinds = ['given', 'read'].map((axes) => {
    const { manifest, files } = sampleManifest(count, directory, axes);
    const twice = sampleManifest(2 * count, directory, axes).manifest;
    const single = batchRate(
      1,
      { count, once: manifest, twice: axes === 'given' && twice },
      directory,
    );
    const all = batchRate(cores, { count, once: manifest, twice }, directory);
    const failed = single.failed || all.failed;
    if (failed) return { axes, failed };
    const ratio = all.perSecond / (cores * single.perSecond);
    const steadyRatio = all.steady / (cores * single.steady);
    return { axes, files, single, all, ratio, steadyRatio };
  });
  const given = kinds[0];
  const decoder = given.failed
    ? []
    : [
        decoderRate(given.files, 1),
        decoderRate(given.files, cores),
        decoderRate(given.files, cores, 'sharp-processes'),
      ];
  return { count, cores, kinds, decoder };
}

function endToEndTable(rows) {
  const lines = [
    '| chart | sharp to raw RGBA ms | digitize ms | ratio | points |',
    '|---|---:|---:|---:|---:|',
  ];
  for (const row of rows) {
    const size = `${row.chart.name} (${row.chart.width} x ${row.chart.height})`;
    lines.push(
      row.failed
        ? `| ${size} | ${row.failed} | | | |`
        : `| ${size} | ${fixed(row.sharpMs, 1)} | ${fixed(row.digitizeMs, 1)} | ${fixed(row.ratio, 2)}x | ${row.points} |`,
    );
  }
  return lines.join('\n');
}

function processTable(trace, batch) {
  const lines = ['| run | figures |', '|---|---|'];
  if (trace)
    lines.push(
      trace.failed
        ? `| plotsift trace, 12 MP | ${trace.failed} |`
        : `| plotsift trace, 12 MP | ${fixed(trace.wallMs, 0)} ms wall, peak RSS ${fixed(trace.peakMb, 0)} MB (raw RGBA ${fixed(trace.rawMb, 0)} MB, runtime baseline ${fixed(trace.baselineMb, 0)} MB, limit ${fixed(trace.limitMb, 0)} MB) |`,
    );
  const axesLabel = { given: 'axes given', read: 'axes read by OCR' };
  for (const kind of batch.kinds) {
    const name = `plotsift batch, ${batch.count} sample charts, ${axesLabel[kind.axes]}`;
    if (kind.failed) {
      lines.push(`| ${name} | ${kind.failed} |`);
      continue;
    }
    for (const [label, run] of [
      ['--jobs 1', kind.single],
      [`--jobs ${batch.cores}`, kind.all],
    ]) {
      const start =
        run.steady === undefined
          ? ''
          : ` (fixed start ${fixed(run.startMs, 0)} ms, then ${fixed(run.steady, 1)} images/s: from ${batch.count} to ${2 * batch.count} jobs)`;
      lines.push(
        `| ${name}, ${label} | ${fixed(run.wallMs, 0)} ms wall, ${fixed(run.perSecond, 1)} images/s${start}, peak RSS ${fixed(run.peakMb, 0)} MB, ${fixed(run.cpuMs, 0)} ms CPU |`,
      );
    }
    lines.push(
      `| ${name}, --jobs ${batch.cores} against ${batch.cores} x --jobs 1 | ${fixed(kind.ratio, 2)}x whole process${Number.isNaN(kind.steadyRatio) ? '' : `, ${fixed(kind.steadyRatio, 2)}x without the fixed start`} |`,
    );
  }
  if (batch.decoder.length) {
    const [one, many, processes] = batch.decoder;
    const share = (rate) => fixed(rate / (batch.cores * one), 2);
    lines.push(
      `| sharp alone decoding the same files, 1 and ${batch.cores} at a time in one process (no process start) | ${fixed(one, 1)} and ${fixed(many, 1)} images/s: ${share(many)}x cores x the one-at-a-time rate |`,
      `| sharp alone decoding the same files in ${batch.cores} processes, one at a time in each (timed once loaded) | ${fixed(processes, 1)} images/s: ${share(processes)}x cores x the one-at-a-time rate |`,
    );
  }
  return lines.join('\n');
}

function verdict(label, misses) {
  return `- ${label}: ${misses.length === 0 ? 'met' : `missed by ${misses.join(', ')}`}`;
}

function batchTargets(batch) {
  return batch.kinds.map((kind) =>
    verdict(
      `batch of ${batch.count} jobs, ${kind.axes === 'given' ? 'axes given' : 'axes read by OCR'}, with --jobs = cores at least 0.7x cores x the one-job rate (whole process)`,
      kind.failed || kind.ratio < 0.7 ? [kind.failed || `${fixed(kind.ratio, 2)}x`] : [],
    ),
  );
}

function targets(rows, trace, batch) {
  return [
    verdict(
      'digitize end to end at most 1.3x sharp alone, 1, 12 and 48 MP',
      rows
        .filter((r) => r.failed || r.ratio > 1.3)
        .map((r) => `${r.chart.name} (${r.failed || `${fixed(r.ratio, 2)}x`})`),
    ),
    verdict(
      'plotsift trace of 12 MP: peak RSS at most 3x raw RGBA + baseline',
      trace.failed || trace.peakMb > trace.limitMb
        ? [trace.failed || `${fixed(trace.peakMb, 0)} MB against ${fixed(trace.limitMb, 0)} MB`]
        : [],
    ),
    ...batchTargets(batch),
  ].join('\n');
}

async function imageFigures({ quick }, directory) {
  const runs = quick ? 1 : 5;
  const made = [];
  for (const chart of quick ? charts.slice(0, 2) : charts) {
    const file = path.join(directory, `line-${chart.width}x${chart.height}.png`);
    made.push({ chart, ...(await writeLineChart(file, chart.width, chart.height)) });
  }
  const rows = endToEnd(made, runs);
  const trace = traceProcess(made, quick ? 1 : 3, directory);
  const batch = batchThroughput(quick ? 30 : 400, directory);
  return [
    `## Images end to end (PNG line charts, median of ${runs} runs after one untimed run)\n\n${endToEndTable(rows)}\n`,
    `## The command as a process\n\n${processTable(trace, batch)}\n`,
    `## Image targets\n\n${targets(rows, trace, batch)}\n`,
  ].join('\n');
}

// The batch rows alone (npm run bench -- --batch).
function batchFigures({ quick }, directory) {
  const batch = batchThroughput(quick ? 30 : 400, directory);
  return [
    `## The command as a process\n\n${processTable(null, batch)}\n`,
    `## Batch targets\n\n${batchTargets(batch).join('\n')}\n`,
  ].join('\n');
}

module.exports = { imageFigures, batchFigures, runCase, memoryAgainstRaw, charts, fixed };
