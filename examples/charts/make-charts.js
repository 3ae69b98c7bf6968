'use strict';

// Renders the sample charts: one PNG per chart kind, each beside a JSON holding its
// true data, the axis calibration (two reference pixels per axis with their values),
// the series colour, the mode, size and fraction that digitize it, and the accuracy
// (largest x and y error in data units, or a share of y when relative) it must reach. Axes, grid and
// labels are drawn in greys, the series in one exact colour without anti-aliasing.
// Run: node examples/charts/make-charts.js   (rewrites the files in this directory)
const fs = require('node:fs');
const path = require('node:path');
const { Canvas } = require('./canvas');

const width = 480;
const height = 320;
const axisColor = '#404040';
const gridColor = '#e6e6e6';

// A pixel position from a data value along one axis, as the chart's JSON calibrates it.
function axisPosition([[p1, v1], [p2, v2]], log) {
  const f = log ? Math.log10 : (v) => v;
  return (v) => p1 + ((f(v) - f(v1)) * (p2 - p1)) / (f(v2) - f(v1));
}

function frame(canvas, chart, px, py) {
  for (const v of chart.xTicks) {
    const x = Math.round(px(v));
    canvas.line(x, 30, x, 280, gridColor);
    canvas.line(x, 283, x, 286, axisColor);
    const label = String(v);
    canvas.text(x - 2 * label.length + 1, 290, label, axisColor);
  }
  for (const v of chart.yTicks) {
    const y = Math.round(py(v));
    canvas.line(60, y, 465, y, gridColor);
    canvas.line(53, y, 56, y, axisColor);
    const label = String(v);
    canvas.text(50 - 4 * label.length, y - 2, label, axisColor);
  }
  canvas.line(57, 25, 57, 282, axisColor);
  canvas.line(57, 282, 470, 282, axisColor);
}

const charts = [
  {
    name: 'scatter',
    kind: 'scatter markers',
    color: '#1f77b4',
    mode: 'points-fission',
    size: 1,
    xAxis: [
      [60, 0],
      [460, 10],
    ],
    yAxis: [
      [280, 0],
      [40, 100],
    ],
    xTicks: [0, 2, 4, 6, 8, 10],
    yTicks: [0, 20, 40, 60, 80, 100],
    compare: 'points',
    accuracy: { x: 0.05, y: 0.5 },
    data: [
      [0.5, 12],
      [1.5, 35],
      [2.5, 28],
      [3.5, 60],
      [4.5, 47],
      [5.5, 81],
      [6.5, 66],
      [7.5, 90],
      [8.5, 74],
      [9.5, 95],
    ],
    draw(canvas, px, py) {
      for (const [x, y] of this.data)
        canvas.disc(Math.round(px(x)), Math.round(py(y)), 3, this.color);
    },
  },
  {
    name: 'scatter-log',
    kind: 'scatter markers, log y axis',
    color: '#bcbd22',
    mode: 'points-horizontal',
    size: 1,
    xAxis: [
      [60, 0],
      [460, 10],
    ],
    yAxis: [
      [280, 1],
      [40, 10000],
    ],
    logY: true,
    xTicks: [0, 2, 4, 6, 8, 10],
    yTicks: [1, 10, 100, 1000, 10000],
    compare: 'points',
    accuracy: { x: 0.05, y: 0.03 },
    relative: true,
    data: [
      [1, 3],
      [2, 12],
      [3, 40],
      [4, 150],
      [5, 90],
      [6, 600],
      [7, 2500],
      [8, 1200],
      [9, 7000],
    ],
    draw(canvas, px, py) {
      for (const [x, y] of this.data) {
        const cx = Math.round(px(x));
        const cy = Math.round(py(y));
        canvas.fillRect(cx - 3, cy - 3, cx + 3, cy + 3, this.color);
      }
    },
  },
  {
    name: 'line',
    kind: 'line',
    color: '#d62728',
    mode: 'curves-fission',
    size: 1,
    fraction: 0.05,
    xAxis: [
      [60, 0],
      [460, 10],
    ],
    yAxis: [
      [280, 0],
      [40, 100],
    ],
    xTicks: [0, 2, 4, 6, 8, 10],
    yTicks: [0, 20, 40, 60, 80, 100],
    compare: 'line',
    accuracy: { x: 0.05, y: 3 },
    data: [
      [0, 20],
      [1, 35],
      [2, 30],
      [3, 55],
      [4, 70],
      [5, 62],
      [6, 48],
      [7, 58],
      [8, 80],
      [9, 75],
      [10, 90],
    ],
    draw(canvas, px, py) {
      polyline(this.data, px, py).forEach(([a, b]) => canvas.line(...a, ...b, this.color));
    },
  },
  {
    name: 'markers-line',
    kind: 'markers plus line',
    color: '#2ca02c',
    mode: 'points_curves-fission',
    size: 1,
    fraction: 0.05,
    xAxis: [
      [60, 0],
      [460, 10],
    ],
    yAxis: [
      [280, 0],
      [40, 100],
    ],
    xTicks: [0, 2, 4, 6, 8, 10],
    yTicks: [0, 20, 40, 60, 80, 100],
    compare: 'line',
    accuracy: { x: 0.05, y: 3 },
    data: [
      [1, 30],
      [2, 50],
      [3, 42],
      [4, 70],
      [5, 58],
      [6, 85],
      [7, 65],
      [8, 40],
      [9, 55],
    ],
    // The line stops 3 pixels short of each marker, as many chart styles draw it, so
    // markers and line pieces are separate pixel groups.
    draw(canvas, px, py) {
      const centres = this.data.map(([x, y]) => [Math.round(px(x)), Math.round(py(y))]);
      const clear = (x, y) => centres.every(([cx, cy]) => Math.hypot(x - cx, y - cy) > 4 + 3);
      polyline(this.data, px, py).forEach(([a, b]) => canvas.line(...a, ...b, this.color, clear));
      for (const [cx, cy] of centres) canvas.disc(cx, cy, 4, this.color);
    },
  },
  {
    name: 'bars-vertical',
    kind: 'vertical bars',
    color: '#ff7f0e',
    mode: 'bar_vertical-fission',
    size: 1,
    xAxis: [
      [60, 0],
      [420, 6],
    ],
    yAxis: [
      [280, 0],
      [40, 100],
    ],
    xTicks: [1, 2, 3, 4, 5, 6],
    yTicks: [0, 20, 40, 60, 80, 100],
    compare: 'points',
    accuracy: { x: 0.05, y: 0.5 },
    data: [
      [1, 42],
      [2, 67],
      [3, 35],
      [4, 88],
      [5, 54],
      [6, 73],
    ],
    draw(canvas, px, py) {
      for (const [x, y] of this.data) {
        const cx = Math.round(px(x));
        canvas.fillRect(cx - 15, Math.round(py(y)), cx + 15, Math.round(py(0)), this.color);
      }
    },
  },
  {
    name: 'bars-horizontal',
    kind: 'horizontal bars',
    color: '#9467bd',
    mode: 'bar_horizontal-horizontal',
    size: 1,
    xAxis: [
      [60, 0],
      [460, 50],
    ],
    yAxis: [
      [280, 0],
      [40, 5],
    ],
    xTicks: [0, 10, 20, 30, 40, 50],
    yTicks: [1, 2, 3, 4, 5],
    compare: 'points',
    accuracy: { x: 0.1, y: 0.02 },
    data: [
      [32, 1],
      [18, 2],
      [44, 3],
      [27, 4],
      [39, 5],
    ],
    draw(canvas, px, py) {
      for (const [x, y] of this.data) {
        const cy = Math.round(py(y));
        canvas.fillRect(Math.round(px(0)), cy - 10, Math.round(px(x)), cy + 10, this.color);
      }
    },
  },
  {
    name: 'histogram',
    kind: 'histogram',
    color: '#8c564b',
    mode: 'histogram',
    size: 1,
    xAxis: [
      [60, 0],
      [380, 8],
    ],
    yAxis: [
      [280, 0],
      [40, 30],
    ],
    xTicks: [0, 2, 4, 6, 8],
    yTicks: [0, 10, 20, 30],
    compare: 'points',
    accuracy: { x: 0.05, y: 0.1 },
    data: [
      [0.5, 5],
      [1.5, 12],
      [2.5, 20],
      [3.5, 27],
      [4.5, 22],
      [5.5, 15],
      [6.5, 8],
      [7.5, 3],
    ],
    // Bin i covers the data range [i, i + 1], that is the pixel columns from px(i) up
    // to px(i + 1) - 1; the bins touch.
    draw(canvas, px, py) {
      for (const [x, y] of this.data) {
        const left = Math.round(px(x - 0.5));
        canvas.fillRect(
          left,
          Math.round(py(y)),
          Math.round(px(x + 0.5)) - 1,
          Math.round(py(0)),
          this.color,
        );
      }
    },
  },
  {
    name: 'steps',
    kind: 'step graph',
    color: '#e377c2',
    mode: 'step_size_graph',
    size: 1,
    xAxis: [
      [60, 0],
      [460, 8],
    ],
    yAxis: [
      [280, 0],
      [40, 100],
    ],
    xTicks: [0, 2, 4, 6, 8],
    yTicks: [0, 20, 40, 60, 80, 100],
    compare: 'steps',
    accuracy: { x: 0.05, y: 0.5 },
    // Level y holds from x to the next x; the last level ends at `end`.
    data: [
      [0, 20],
      [1, 45],
      [2, 30],
      [3, 60],
      [4, 75],
      [5, 50],
      [6, 85],
      [7, 65],
    ],
    end: 8,
    draw(canvas, px, py) {
      this.data.forEach(([x, y], i) => {
        const next = i + 1 < this.data.length ? this.data[i + 1] : null;
        const right = Math.round(px(next ? next[0] : this.end));
        canvas.line(Math.round(px(x)), Math.round(py(y)), right, Math.round(py(y)), this.color);
        if (next) canvas.line(right, Math.round(py(y)), right, Math.round(py(next[1])), this.color);
      });
    },
  },
  {
    name: 'blobs',
    kind: 'blobs',
    color: '#17becf',
    mode: 'point_density',
    size: 1,
    fraction: 0.25,
    xAxis: [
      [60, 0],
      [460, 10],
    ],
    yAxis: [
      [280, 0],
      [40, 100],
    ],
    xTicks: [0, 2, 4, 6, 8, 10],
    yTicks: [0, 20, 40, 60, 80, 100],
    compare: 'points',
    accuracy: { x: 0.05, y: 0.5 },
    data: [
      [1, 20],
      [2.5, 70],
      [4, 35],
      [5.5, 85],
      [7, 25],
      [8.5, 60],
    ],
    radii: [4, 6, 3, 5, 4, 6],
    draw(canvas, px, py) {
      this.data.forEach(([x, y], i) =>
        canvas.disc(Math.round(px(x)), Math.round(py(y)), this.radii[i], this.color),
      );
    },
  },
];

// The pixel segments between neighbouring data points.
function polyline(data, px, py) {
  const pixels = data.map(([x, y]) => [Math.round(px(x)), Math.round(py(y))]);
  return pixels.slice(1).map((b, i) => [pixels[i], b]);
}

function description(chart) {
  const keys = [
    'kind',
    'color',
    'mode',
    'size',
    'fraction',
    'xAxis',
    'yAxis',
    'logX',
    'logY',
    'compare',
    'accuracy',
    'relative',
    'data',
    'end',
  ];
  const entries = keys.filter((key) => chart[key] !== undefined).map((key) => [key, chart[key]]);
  return { image: `${chart.name}.png`, ...Object.fromEntries(entries) };
}

// Indented JSON with each innermost list on one line.
function readableJson(value) {
  return JSON.stringify(value, null, 2).replace(/\[[^[\]{}]*\]/g, (list) =>
    JSON.stringify(JSON.parse(list)),
  );
}

function main() {
  for (const chart of charts) {
    const canvas = new Canvas(width, height);
    const px = axisPosition(chart.xAxis, chart.logX);
    const py = axisPosition(chart.yAxis, chart.logY);
    frame(canvas, chart, px, py);
    chart.draw(canvas, px, py);
    fs.writeFileSync(path.join(__dirname, `${chart.name}.png`), canvas.png());
    fs.writeFileSync(
      path.join(__dirname, `${chart.name}.json`),
      `${readableJson(description(chart))}\n`,
    );
  }
}

main();
