'use strict';

// The document rows of npm run bench: a 20-page paper with 6 vector figures listed
// (target under 2 s), one vector figure read end to end and its reading alone (target
// under 100 ms, an error-bar figure and a box plot too), and the command tracing every
// figure of the paper, each case in a fresh process, medians of the timed runs. Figures only. Alone: node bench/documents.js
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const root = path.join(__dirname, '..');
const paper = path.join(root, 'samples', 'documents', 'papers', 'long-paper.pdf');
const bin = path.join(root, 'bin', 'plotsift.js');
const charts = path.join(root, 'samples', 'documents', 'charts');
// Figures whose reading pairs strokes with marks: whiskers with markers, boxes with their parts.
const evidenceCharts = [
  ['an error-bar figure', 'matplotlib-errorbars.pdf'],
  ['a box plot', 'r-pdf-boxes.pdf'],
];

const { median } = require('./median');

function runCase(job) {
  const child = spawnSync(
    process.execPath,
    [path.join(__dirname, 'document-case.js'), JSON.stringify(job)],
    {
      encoding: 'utf8',
      timeout: 300e3,
    },
  );
  if (child.status !== 0) return null;
  return median(JSON.parse(child.stdout.trim().split('\n').pop()).times);
}

function commandMs(runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = process.hrtime.bigint();
    spawnSync(process.execPath, [bin, 'trace', paper], { encoding: 'utf8' });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

function documentFigures(options = {}) {
  const runs = options.quick ? 1 : 5;
  const figure = { file: paper, page: 2, figure: 1, runs };
  const rows = [
    ['list the 20-page paper (6 figures)', runCase({ kind: 'list', file: paper, runs }), 2000],
    ['digitize one vector figure, end to end', runCase({ kind: 'digitize', ...figure }), null],
    [
      'read one vector figure from its drawing',
      runCase({ kind: 'read', ...figure, runs: runs * 20 }),
      100,
    ],
    ...evidenceCharts.map(([name, file]) => [
      `read ${name} from its drawing`,
      runCase({ kind: 'read', file: path.join(charts, file), page: 1, figure: 1, runs: runs * 20 }),
      100,
    ]),
    ['plotsift trace of the paper (every figure)', commandMs(runs), null],
  ];
  const cell = (ms) => (ms === null ? 'failed' : ms.toFixed(1));
  const verdict = (ms, target) =>
    target === null
      ? ''
      : ms !== null && ms < target
        ? `met (< ${target})`
        : `missed (< ${target})`;
  const lines = [
    '| case | median ms | target |',
    '| --- | ---: | --- |',
    ...rows.map(([name, ms, target]) => `| ${name} | ${cell(ms)} | ${verdict(ms, target)} |`),
  ];
  return `## Documents (median of ${runs} runs, each case a fresh process)\n\n${lines.join('\n')}\n`;
}

if (require.main === module)
  console.log(documentFigures({ quick: process.argv.includes('--quick') }));

module.exports = { documentFigures };
