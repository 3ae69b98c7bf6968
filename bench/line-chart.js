'use strict';

// A line chart of any size, drawn at bench time (the large ones are not committed):
// white ground, grey gridlines every 1/10 of the plot, black axes, and two series
// 3 pixels thick along seeded random walks, one of them the series the bench traces.
// Written as PNG through sharp. Returns the file and the options that trace it.
const sharp = require('sharp');

const series = [
  { rgb: [31, 119, 180], seed: 11 },
  { rgb: [255, 127, 14], seed: 29 },
];
const thickness = 3;

function walk(width, height, seed) {
  let state = seed;
  const random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
  const ys = new Float64Array(width);
  let y = height / 2;
  for (let x = 0; x < width; x++) {
    y = Math.min(height - 1, Math.max(0, y + (random() - 0.5) * 6));
    ys[x] = Math.round(y);
  }
  return ys;
}

function drawChart(width, height) {
  const data = Buffer.alloc(width * height * 4, 255);
  const paint = (x, y, [r, g, b]) => data.set([r, g, b, 255], (y * width + x) * 4);
  const left = Math.round(width / 12);
  const bottom = height - Math.round(height / 12);
  for (let k = 0; k <= 10; k++) {
    const gx = Math.round(left + ((width - 1 - left) * k) / 10);
    const gy = Math.round(bottom - (bottom * k) / 10);
    for (let y = 0; y <= bottom; y++) paint(gx, y, k ? [220, 220, 220] : [0, 0, 0]);
    for (let x = left; x < width; x++) paint(x, gy, k ? [220, 220, 220] : [0, 0, 0]);
  }
  for (const { rgb, seed } of series) {
    const ys = walk(width - left, bottom - thickness, seed);
    for (let i = 0; i < ys.length; i++) {
      const from = Math.min(ys[i], ys[Math.max(0, i - 1)]);
      const to = Math.max(ys[i], ys[Math.max(0, i - 1)]) + thickness - 1;
      for (let y = from; y <= to; y++) paint(left + i, y, rgb);
    }
  }
  return { data, left, bottom };
}

async function writeLineChart(file, width, height) {
  const { data, left, bottom } = drawChart(width, height);
  await sharp(data, { raw: { width, height, channels: 4 } })
    .png()
    .toFile(file);
  const [r, g, b] = series[0].rgb;
  return {
    file,
    options: {
      color: `#${((r << 16) | (g << 8) | b).toString(16).padStart(6, '0')}`,
      tolerance: 0,
      mode: 'curves-fission',
      size: thickness,
      fraction: 0.05,
      xAxis: [
        [left, 0],
        [width - 1, 100],
      ],
      yAxis: [
        [bottom, 0],
        [0, 1],
      ],
    },
  };
}

module.exports = { writeLineChart };
