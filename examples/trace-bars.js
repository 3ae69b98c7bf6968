'use strict';

// Two vertical bars drawn as whole pixels, given in row-major order as a scan of the
// image would give them, traced into one data point per bar.
const { trace } = require('..');

const bars = [
  { left: 2, right: 5, top: 10 },
  { left: 9, right: 12, top: 4 },
];
const bottom = 20;
const xs = [];
const ys = [];
for (let y = 0; y <= bottom; y++) {
  for (let x = 0; x <= 14; x++) {
    if (bars.some((bar) => x >= bar.left && x <= bar.right && y >= bar.top)) {
      xs.push(x);
      ys.push(y);
    }
  }
}

const result = trace(
  Float64Array.from(xs),
  Float64Array.from(ys),
  xs.length,
  1,
  'bar_vertical-fission',
  0.05,
);
const n = result.length / 2;
for (let j = 0; j < n; j++) {
  console.log(
    `bar ${j + 1}: x = ${result[j]}, top y = ${result[n + j]}, height = ${bottom + 1 - result[n + j]} px`,
  );
}
