'use strict';

// One benchmark case in a process of its own, started by bench/run.js with one JSON
// argument: { file, mode, size, fraction, runs, input, baseline, copy }.
// It reads a chart that run.js has drawn (the x values then the y values, 64-bit
// floats), hands it to trace `runs` times (as Float64Arrays, or as plain Arrays when
// input is "array") and prints one JSON line: the pixel count, the time of every run
// in milliseconds, the number of points of the result and the peak resident set size
// in kilobytes. A baseline case reads the same chart and loads the package but never
// calls trace, so the difference of the two peaks is what trace itself takes. A copy
// case times copying both Float64Arrays instead, the least that reading can cost.

const fs = require('node:fs');
const { trace } = require('..');

const job = JSON.parse(process.argv[2]);

function readChart(file) {
  const fd = fs.openSync(file, 'r');
  const count = fs.fstatSync(fd).size / 16;
  const x = new Float64Array(count);
  const y = new Float64Array(count);
  fs.readSync(fd, x, 0, count * 8, 0);
  fs.readSync(fd, y, 0, count * 8, count * 8);
  fs.closeSync(fd);
  return { x, y };
}

const chart = readChart(job.file);
const xs = job.input === 'array' ? Array.from(chart.x) : chart.x;
const ys = job.input === 'array' ? Array.from(chart.y) : chart.y;
const count = xs.length;
if (typeof global.gc === 'function') global.gc();

const times = [];
let points = 0;
if (job.copy) {
  for (let run = 0; run < job.runs; run++) {
    const start = process.hrtime.bigint();
    const copies = [new Float64Array(xs), new Float64Array(ys)];
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    points = copies[0].length;
  }
} else if (!job.baseline) {
  for (let run = 0; run < job.runs; run++) {
    const start = process.hrtime.bigint();
    const result = trace(xs, ys, count, job.size, job.mode, job.fraction);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    points = result.length / 2;
  }
}

process.stdout.write(
  `${JSON.stringify({ pixels: count, times, points, maxRSS: process.resourceUsage().maxRSS })}\n`,
);
