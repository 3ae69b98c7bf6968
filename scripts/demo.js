'use strict';

// Digitizes every sample chart of examples/charts with the options its JSON names,
// writes out/<chart>.csv and out/<chart>.svg, and prints how close the points come to
// the chart's true data. Exits with 1 when a chart misses its stated accuracy.
// Run: npm run demo
const fs = require('node:fs');
const path = require('node:path');
const { digitize } = require('..');
const { formatPoints } = require('../lib/output/format');
const { overlaySvg } = require('../lib/output/overlay');
const {
  loadCharts,
  digitizeOptions,
  expectedPoints,
  meanError,
  problems,
} = require('../examples/charts/truth');

const outDir = path.join(__dirname, '..', 'out');

async function digitizeChart(chart) {
  const bytes = fs.readFileSync(chart.imagePath);
  const result = await digitize(bytes, digitizeOptions(chart));
  fs.writeFileSync(path.join(outDir, `${chart.name}.csv`), formatPoints(result, 'csv'));
  fs.writeFileSync(
    path.join(outDir, `${chart.name}.svg`),
    overlaySvg({
      bytes,
      type: result.format,
      width: result.width,
      height: result.height,
      points: { x: result.pixelX, y: result.pixelY },
      mode: chart.mode,
    }),
  );
  return result;
}

function printTable(rows) {
  const header = ['chart', 'mode', 'points found', 'points expected', 'mean error (data units)'];
  const lines = [header, ...rows];
  const widths = header.map((_, k) => Math.max(...lines.map((line) => line[k].length)));
  const format = (line) =>
    line.map((cell, k) => (k < 2 ? cell.padEnd(widths[k]) : cell.padStart(widths[k]))).join('  ');
  console.log(format(header));
  console.log(widths.map((w) => '-'.repeat(w)).join('  '));
  rows.forEach((row) => console.log(format(row)));
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const rows = [];
  const misses = [];
  for (const chart of loadCharts()) {
    const result = await digitizeChart(chart);
    const error = meanError(chart, result);
    rows.push([
      chart.name,
      chart.mode,
      String(result.x.length),
      String(expectedPoints(chart).length),
      Number.isNaN(error) ? '-' : error.toFixed(3),
    ]);
    problems(chart, result)
      .slice(0, 3)
      .forEach((problem) => misses.push(`${chart.name}: ${problem}`));
  }
  printTable(rows);
  console.log(
    '\nPoints expected: the true data points (for the step graph, its corners). Line charts',
  );
  console.log(
    'give samples along the line, so more points, and their error is the vertical distance',
  );
  console.log(
    'to the true line; for the other charts it is the distance to the nearest true point.',
  );
  console.log(
    `CSV and overlay SVG of each chart are in ${path.relative(process.cwd(), outDir) || '.'}/`,
  );
  if (misses.length) {
    console.log(`\nOutside the stated accuracy:\n  ${misses.join('\n  ')}`);
    process.exitCode = 1;
  } else {
    console.log('Every chart is within its stated accuracy.');
  }
}

main();
