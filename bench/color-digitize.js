'use strict';

// The colour rows of npm run bench, all measured in one run: digitize(file, { color,
// xAxis, yAxis }) (the colour model, settings chosen from the mask, axes given) against
// sharp alone decoding the file to raw RGBA, on lines, markers and bars of about 1, 12 and
// 48 megapixels (bench/kind-charts.js), and the committed matplotlib charts of
// samples/scales at 600 dpi (11 MP, antialiased, so slower to decode than the flat
// colours drawn here), each case a fresh process, one untimed run, then
// the median of the timed runs; and plotsift trace --color of the 12 MP line chart as a
// process under /usr/bin/time -v, its peak resident set size against 3x its raw RGBA plus
// the runtime's baseline (the same runtime printing its version). Targets: digitize within
// 2x the decode; the peak within that limit. Figures only.
const path = require('node:path');
const { writeKindChart, chartKinds } = require('./kind-charts');
const { median } = require('./median');
const { runCase, memoryAgainstRaw, charts: sizes, fixed } = require('./images');

const scales = path.join(__dirname, '..', 'samples', 'scales');
// Any two points per axis: the calibration costs nothing next to the rest.
const givenAxes = {
  xAxis: [
    [0, 0],
    [1000, 1],
  ],
  yAxis: [
    [0, 0],
    [1000, 1],
  ],
};

function sideBySide(chart, runs) {
  const decode = runCase({ kind: 'sharp', file: chart.file, runs });
  const whole = runCase({ kind: 'digitize', file: chart.file, options: chart.options, runs });
  const failed = decode.failed || whole.failed;
  if (failed) return { failed };
  const decodeMs = median(decode.times);
  const digitizeMs = median(whole.times);
  return { decodeMs, digitizeMs, ratio: digitizeMs / decodeMs, points: whole.points };
}

function traceMemory(chart, size, runs, directory) {
  const axis = (pairs) => pairs.map(([pixel, value]) => `${pixel}=${value}`).join(',');
  const args = [
    'trace',
    chart.file,
    '--color',
    chart.options.color,
    '--x-axis',
    axis(chart.options.xAxis),
    '--y-axis',
    axis(chart.options.yAxis),
    '--out',
    path.join(directory, 'color-points.csv'),
  ];
  return memoryAgainstRaw(args, size, runs);
}

function table(rows) {
  const lines = [
    '| chart | sharp to raw RGBA ms | digitize { color } ms | ratio | points |',
    '|---|---:|---:|---:|---:|',
  ];
  for (const { label, row } of rows) {
    lines.push(
      row.failed
        ? `| ${label} | ${row.failed} | | | |`
        : `| ${label} | ${fixed(row.decodeMs, 0)} | ${fixed(row.digitizeMs, 0)} | ${fixed(row.ratio, 2)}x | ${row.points} |`,
    );
  }
  return lines.join('\n');
}

async function colorFigures({ quick }, directory) {
  const runs = quick ? 1 : 5;
  const rows = [];
  let memory;
  for (const size of quick ? sizes.slice(0, 2) : sizes) {
    for (const kind of chartKinds) {
      const file = path.join(directory, `${kind}-${size.width}x${size.height}.png`);
      const chart = await writeKindChart(file, kind, size.width, size.height);
      rows.push({ label: `${kind} ${size.name}`, row: sideBySide(chart, runs) });
      if (kind === 'lines' && size.name === '12 MP')
        memory = traceMemory(chart, size, quick ? 1 : 3, directory);
    }
  }
  for (const kind of ['line', 'markers', 'bars']) {
    const chart = {
      file: path.join(scales, `${kind}-600.png`),
      options: { color: '#1f77b4', ...givenAxes },
    };
    rows.push({ label: `matplotlib ${kind} 600 dpi (11 MP)`, row: sideBySide(chart, runs) });
  }
  const slow = rows.filter(({ row }) => row.failed || row.ratio > 2);
  const verdicts = [
    `- digitize { color } with the axes given within 2x the decode: ${
      slow.length === 0
        ? 'met'
        : `missed by ${slow.map(({ label, row }) => `${label} (${row.failed || `${fixed(row.ratio, 2)}x`})`).join(', ')}`
    }`,
    memory.failed
      ? `- plotsift trace --color, 12 MP: ${memory.failed}`
      : `- plotsift trace --color, 12 MP lines, axes given: ${fixed(memory.wallMs, 0)} ms wall, peak RSS ${fixed(memory.peakMb, 0)} MB against ${fixed(memory.limitMb, 0)} MB (3 x raw RGBA ${fixed(memory.rawMb, 0)} MB + runtime baseline ${fixed(memory.baselineMb, 0)} MB): ${memory.peakMb <= memory.limitMb ? 'met' : 'missed'}`,
  ];
  return [
    `## The colour alone, axes given (median of ${runs} runs after one untimed run)\n\n${table(rows)}\n`,
    `## Colour targets\n\n${verdicts.join('\n')}\n`,
  ].join('\n');
}

module.exports = { colorFigures };
