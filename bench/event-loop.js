'use strict';

// The event-loop rows of npm run bench: digitize of the 48 MP line chart (12 MP with
// --quick) while the loop's delay is recorded, so a server or a progress line beside it
// is shown to stay responsive. Three selections: the fixed radius with every setting
// given, the colour model with the settings chosen from the mask, and the fixed radius
// with 1000 excluded rectangles. Each case a fresh process, one untimed run, then the
// median time and the largest stall over the timed runs. Target: no stall over 50 ms.
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { writeLineChart } = require('./line-chart');

const targetStallMs = 50;

const { median } = require('./median');

function runCase(job) {
  const child = spawnSync(
    process.execPath,
    [path.join(__dirname, 'stall-case.js'), JSON.stringify(job)],
    { encoding: 'utf8', timeout: 600e3 },
  );
  if (child.status !== 0) return { failed: child.stderr.split('\n')[0] || child.signal };
  return JSON.parse(child.stdout.trim().split('\n').pop());
}

// 1000 rectangles of 10 x 10 pixels on a 40 x 25 grid over the image.
function gridOfRectangles(width, height) {
  const rects = [];
  for (let row = 0; row < 25; row++) {
    for (let column = 0; column < 40; column++) {
      const x = Math.round(((column + 0.5) * width) / 40);
      const y = Math.round(((row + 0.5) * height) / 25);
      rects.push([x, y, x + 9, y + 9]);
    }
  }
  return rects;
}

function cases(options, width, height) {
  const { color, xAxis, yAxis } = options;
  return [
    ['fixed radius, every setting given', options],
    ['colour model, settings chosen from the mask', { color, xAxis, yAxis }],
    [
      'fixed radius, 1000 excluded rectangles',
      { ...options, exclude: gridOfRectangles(width, height) },
    ],
  ];
}

async function eventLoopFigures({ quick }, directory) {
  const [width, height] = quick ? [4000, 3000] : [8000, 6000];
  const file = path.join(directory, `stall-${width}x${height}.png`);
  const { options } = await writeLineChart(file, width, height);
  const runs = quick ? 1 : 3;
  const lines = [
    `## The event loop during digitize (${width} x ${height} line chart, median of ${runs} runs, largest stall of all)`,
    '',
    '| selection | digitize ms | largest stall ms | points |',
    '|---|---:|---:|---:|',
  ];
  const misses = [];
  for (const [label, given] of cases(options, width, height)) {
    const figures = runCase({ file, options: given, runs });
    if (figures.failed) {
      lines.push(`| ${label} | ${figures.failed} | | |`);
      misses.push(`${label} (failed)`);
      continue;
    }
    const stall = Math.max(...figures.stalls);
    if (stall > targetStallMs) misses.push(`${label} (${stall.toFixed(0)} ms)`);
    lines.push(
      `| ${label} | ${median(figures.times).toFixed(0)} | ${stall.toFixed(0)} | ${figures.points} |`,
    );
  }
  const verdict = misses.length === 0 ? 'met' : `missed by ${misses.join(', ')}`;
  lines.push('', `- no stall over ${targetStallMs} ms during digitize: ${verdict}`, '');
  return lines.join('\n');
}

module.exports = { eventLoopFigures };
