'use strict';

// Charts of three kinds drawn at bench time (the large ones are not committed): lines,
// round markers and bars, drawn the same at every size as a renderer would at a higher
// resolution (strokes, markers and ticks grow with the side). White ground, light grey
// gridlines every tenth of the plot, black spines with ticks, and two series: blue, the one
// the bench reads, and orange. Written as PNG through sharp; returns the file and the
// options of a digitize with the colour alone and the axes given.
const sharp = require('sharp');

const read = [31, 119, 180];
const other = [255, 127, 14];
const grid = [220, 220, 220];
const spine = [0, 0, 0];
// The width of the 1 MP chart, whose strokes are the widths below.
const unitWidth = 1155;

function seeded(seed) {
  let state = seed;
  return () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
}

function canvas(width, height) {
  const data = Buffer.alloc(width * height * 4, 255);
  const fill = (x0, y0, x1, y1, [r, g, b]) => {
    for (let y = Math.max(0, y0); y <= Math.min(height - 1, y1); y++) {
      for (let x = Math.max(0, x0); x <= Math.min(width - 1, x1); x++) {
        const at = (y * width + x) * 4;
        data[at] = r;
        data[at + 1] = g;
        data[at + 2] = b;
      }
    }
  };
  return { data, fill };
}

function drawFrame({ fill }, plot) {
  const line = plot.stroke(1);
  const axis = plot.stroke(1.5);
  const tick = plot.stroke(6);
  for (let k = 0; k <= 10; k++) {
    const x = plot.left + Math.floor((plot.width * k) / 10);
    const y = plot.bottom - Math.floor((plot.height * k) / 10);
    if (k > 0) {
      fill(x, plot.top, x + line - 1, plot.bottom, grid);
      fill(plot.left, y, plot.right, y + line - 1, grid);
    }
    fill(x, plot.bottom, x + axis - 1, plot.bottom + tick, spine);
    fill(plot.left - tick, y, plot.left + axis - 1, y + axis - 1, spine);
  }
  fill(plot.left, plot.top, plot.left + axis - 1, plot.bottom, spine);
  fill(plot.left, plot.bottom, plot.right, plot.bottom + axis - 1, spine);
}

function drawLine({ fill }, plot, seed, rgb) {
  const random = seeded(seed);
  const waves = [0, 1, 2].map(() => ({ phase: 6.283 * random(), cycles: 1 + 5 * random() }));
  const thick = plot.stroke(2);
  let last;
  for (let x = plot.left; x <= plot.right; x++) {
    const t = (x - plot.left) / plot.width;
    const wave = waves.reduce((sum, w) => sum + Math.sin(6.283 * w.cycles * t + w.phase) / 3, 0);
    const y = plot.top + Math.floor((0.5 - 0.4 * wave) * plot.height);
    const from = last === undefined ? y : Math.min(last, y);
    const to = last === undefined ? y : Math.max(last, y);
    fill(x, from - (thick >> 1), x + thick - 1, to + thick - (thick >> 1), rgb);
    last = y;
  }
}

function drawMarkers({ fill }, plot, seed, rgb) {
  const random = seeded(seed);
  const radius = 4 * plot.scale;
  for (let k = 0; k < 150; k++) {
    const cx = plot.left + (0.03 + 0.94 * random()) * plot.width;
    const cy = plot.top + (0.05 + 0.9 * random()) * plot.height;
    for (let dy = -Math.ceil(radius); dy <= Math.ceil(radius); dy++) {
      const half = Math.sqrt(Math.max(0, radius * radius - dy * dy));
      const y = Math.round(cy) + dy;
      fill(Math.round(cx - half), y, Math.round(cx + half), y, rgb);
    }
  }
}

function drawBars({ fill }, plot, seed) {
  const random = seeded(seed);
  const slot = Math.floor(plot.width / 12);
  const bar = Math.floor(slot / 3);
  for (let k = 0; k < 12; k++) {
    const x = plot.left + k * slot + Math.floor(slot / 6);
    for (let s = 0; s < 2; s++) {
      const top = plot.bottom - Math.floor((0.1 + 0.8 * random()) * plot.height);
      fill(x + s * bar, top, x + (s + 1) * bar - 1, plot.bottom - 1, s === 0 ? read : other);
    }
  }
}

const painters = {
  lines: (c, plot) => {
    drawLine(c, plot, 11, read);
    drawLine(c, plot, 29, other);
  },
  markers: (c, plot) => {
    drawMarkers(c, plot, 11, read);
    drawMarkers(c, plot, 29, other);
  },
  bars: (c, plot) => drawBars(c, plot, 11),
};

async function writeKindChart(file, kind, width, height) {
  const c = canvas(width, height);
  const left = Math.floor(width / 12);
  const top = Math.floor(height / 24);
  const right = width - Math.floor(width / 24);
  const bottom = height - Math.floor(height / 12);
  const scale = width / unitWidth;
  const plot = {
    left,
    top,
    right,
    bottom,
    width: right - left,
    height: bottom - top,
    scale,
    stroke: (unit) => Math.max(1, Math.round(unit * scale)),
  };
  drawFrame(c, plot);
  painters[kind](c, plot);
  await sharp(c.data, { raw: { width, height, channels: 4 } })
    .png()
    .toFile(file);
  return {
    file,
    options: {
      color: `#${read.map((v) => v.toString(16).padStart(2, '0')).join('')}`,
      xAxis: [
        [left, 0],
        [right, 100],
      ],
      yAxis: [
        [bottom, 0],
        [top, 1],
      ],
    },
  };
}

module.exports = { writeKindChart, chartKinds: Object.keys(painters) };
