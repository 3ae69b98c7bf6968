'use strict';

// The analysis step rows of npm run bench: every step of the analysis of one series
// (bench/analysis_steps_bench.cc) on lines, markers and bars of 1, 4, 16 and 48
// megapixels drawn at bench time, from the C++ benchmark binary, with the growth of each
// step per 4x the pixels (from 16 to 48 MP, 3x, taken to the power log 4 / log 3).
// Target: every step grows at most x5 per 4x pixels. Figures only.
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const megapixels = [1, 4, 16, 48];
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
// Steps faster than this at 1 MP are timer noise; their growth is not judged.
const noiseMs = 0.05;

function stepTimes(options) {
  const run = spawnSync(
    path.join(options.buildDir, 'plotsift_bench'),
    [
      '--benchmark_filter=^analysis/',
      '--benchmark_format=json',
      `--benchmark_min_time=${options.quick ? 0.01 : 0.1}`,
    ],
    { encoding: 'utf8', maxBuffer: 1 << 26 },
  );
  if (run.status !== 0) return { failed: (run.stderr || run.signal || '').split('\n')[0] };
  const times = new Map();
  for (const b of JSON.parse(run.stdout).benchmarks) {
    const [, kind, step, mp] = b.name.split('/');
    const key = `${kind}/${step}`;
    if (!times.has(key)) times.set(key, { kind, step, ms: {} });
    times.get(key).ms[mp] = b.real_time * toMs[b.time_unit];
  }
  return { rows: [...times.values()] };
}

// Growth per 4x pixels between two measured sizes.
function growth(row, from, to) {
  const ratio = row.ms[to] / row.ms[from];
  return ratio ** (Math.log(4) / Math.log(to / from));
}

function analysisStepFigures(options) {
  const measured = stepTimes(options);
  if (measured.failed) return `## Analysis steps\n\nplotsift_bench failed: ${measured.failed}\n`;
  const lines = [
    `| chart | step | ${megapixels.map((mp) => `${mp} MP ms`).join(' | ')} | growth per 4x: 1->4, 4->16, 16->48 MP |`,
    `|---|---|${megapixels.map(() => '---:').join('|')}|---|`,
  ];
  const misses = [];
  for (const row of measured.rows) {
    const steps = megapixels.slice(1).map((mp, k) => growth(row, megapixels[k], mp));
    const judged = row.ms[1] >= noiseMs;
    if (judged && steps.some((g) => g > 5))
      misses.push(`${row.kind} ${row.step} (${steps.map((g) => g.toFixed(1)).join(', ')})`);
    lines.push(
      `| ${row.kind} | ${row.step} | ${megapixels.map((mp) => row.ms[mp].toFixed(row.ms[mp] < 10 ? 2 : 0)).join(' | ')} | ${judged ? steps.map((g) => `x${g.toFixed(1)}`).join(', ') : '(under the timer noise)'} |`,
    );
  }
  const verdict = misses.length === 0 ? 'met' : `missed by ${misses.join('; ')}`;
  return [
    `## Analysis steps (C++, one series, lines, markers and bars drawn at 1 to 48 MP)\n`,
    lines.join('\n'),
    '',
    `- every step at most x5 per 4x pixels from 1 to 48 MP: ${verdict}\n`,
  ].join('\n');
}

module.exports = { analysisStepFigures };
