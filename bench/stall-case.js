'use strict';

// One event-loop case in a process of its own, started by bench/event-loop.js with one
// JSON argument { file, options, runs }: runs digitize on the file (one untimed run, then
// `runs` timed ones) while a histogram of the event loop's delay records how long the
// JavaScript thread was held at a time. Prints one JSON line: the wall times and the
// largest delay of each timed run, in milliseconds, and the number of points.
const { monitorEventLoopDelay } = require('node:perf_hooks');
const { digitize } = require('..');

const job = JSON.parse(process.argv[2]);

async function main() {
  let points = (await digitize(job.file, job.options)).x.length;
  const times = [];
  const stalls = [];
  for (let run = 0; run < job.runs; run++) {
    const delay = monitorEventLoopDelay({ resolution: 1 });
    delay.enable();
    const start = process.hrtime.bigint();
    points = (await digitize(job.file, job.options)).x.length;
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    // A stall at the end is recorded only when the histogram's timer runs once more.
    await new Promise((resolve) => setTimeout(resolve, 5));
    delay.disable();
    stalls.push(delay.max / 1e6);
  }
  process.stdout.write(`${JSON.stringify({ times, stalls, points })}\n`);
}

main();
