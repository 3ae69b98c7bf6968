#!/usr/bin/env node
'use strict';
// Writes the seed corpus: realistic pixel sets (markers, curves, bars, histograms,
// step graphs, point clouds) encoded for fuzz/fuzz_input.h, a few per target.
// The decoder takes its bytes from the end of the data, so the bytes are listed in
// the order they are read and then reversed. Run: node fuzz/make-corpus.js
const fs = require('node:fs');
const path = require('node:path');

// Codes of fuzz_input.h's tables.
const SIZE = { 1: 0, 2: 1, 3: 2, 4: 3, 0: 8, NaN: 11, Infinity: 12, 1e-300: 14 };
const FRACTION = { 0.05: 0, 0.051: 1, 0.053: 3, 0.07: 7 };
// k_max_pixels of fuzz_input.h: the decoder reads the count modulo MAX_PIXELS + 1.
const MAX_PIXELS = 256;
const GRID = 0;
const GRID_WITH_SPECIALS = 3;
const NAN_CODE = 0;

function encode({ width, height, on, size, fraction, nanAt }) {
  const bytes = [];
  const cells = [];
  for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) cells.push(on(x, y) ? 1 : 0);
  const count = Math.min(
    MAX_PIXELS,
    cells.reduce((a, b) => a + b, 0),
  );
  bytes.push(nanAt === undefined ? GRID : GRID_WITH_SPECIALS, SIZE[size], FRACTION[fraction]);
  bytes.push(count >> 8, count & 255, width - 1, height - 1, 0);
  // The decoder stops reading cells at the count-th pixel.
  for (let i = 0, taken = 0; taken < count; i += 8) {
    let byte = 0;
    for (let bit = 0; bit < 8; ++bit) byte |= (cells[i + bit] || 0) << bit;
    taken += cells.slice(i, i + 8).reduce((a, b) => a + b, 0);
    bytes.push(byte);
  }
  if (nanAt !== undefined) bytes.push(1, nanAt >> 8, nanAt & 255, 0, NAN_CODE);
  return Buffer.from(bytes.reverse());
}

const square = (cx, cy, r) => (x, y) => Math.abs(x - cx) <= r && Math.abs(y - cy) <= r;
const any =
  (...shapes) =>
  (x, y) =>
    shapes.some((s) => s(x, y));
const curve = (x, y) => Math.abs(y - Math.round(10 + 7 * Math.sin(x / 5))) <= 0;
const bar = (left, right, top, bottom) => (x, y) =>
  x >= left && x <= right && y >= top && y <= bottom;
const steps = (x, y) => {
  const level = [14, 14, 8, 8, 3, 3][Math.floor(x / 8)];
  const riser = x % 16 === 15 && x < 40;
  return y === level || (riser && y <= level && y >= level - 6);
};

const SHAPES = {
  markers: {
    width: 32,
    height: 16,
    on: any(square(4, 4, 2), square(15, 9, 2), square(26, 5, 2)),
    size: 1,
    fraction: 0.05,
  },
  curve: { width: 48, height: 20, on: curve, size: 1, fraction: 0.05 },
  markers_and_curve: {
    width: 48,
    height: 20,
    on: any(curve, square(8, 3, 1), square(30, 16, 1)),
    size: 1,
    fraction: 0.051,
  },
  vertical_bars: {
    width: 40,
    height: 14,
    on: any(bar(2, 5, 4, 13), bar(12, 15, 8, 13), bar(22, 25, 1, 13), bar(32, 35, 10, 13)),
    size: 1,
    fraction: 0.05,
  },
  horizontal_bars: {
    width: 30,
    height: 20,
    on: any(bar(0, 20, 1, 3), bar(0, 8, 7, 9), bar(0, 27, 13, 15)),
    size: 1,
    fraction: 0.05,
  },
  histogram: {
    width: 40,
    height: 12,
    on: (x, y) => y >= [2, 5, 9, 4, 7][Math.floor(x / 8)],
    size: 4,
    fraction: 0.05,
  },
  step_graph: { width: 48, height: 16, on: steps, size: 4, fraction: 0.05 },
  point_clouds: {
    width: 40,
    height: 24,
    on: (x, y) => (x * 7 + y * 13) % 5 === 0 && (square(6, 6, 4)(x, y) || square(28, 15, 5)(x, y)),
    size: 1,
    fraction: 0.07,
  },
};

const withNan = (name, at) => ({ ...SHAPES[name], nanAt: at });

const TARGETS = {
  query_box: ['markers', 'curve', 'vertical_bars'],
  fission_algm: ['markers', 'curve', 'vertical_bars', 'horizontal_bars', ['markers', 7]],
  horizontal_grouping_algm: [
    'markers',
    'curve',
    'vertical_bars',
    'horizontal_bars',
    ['markers', 7],
  ],
  cluster_algm: ['point_clouds', 'curve', 'markers', ['point_clouds', 3]],
  thinned_walk: ['point_clouds', 'curve', 'markers_and_curve', ['curve', 5]],
  points_curves_algm: ['markers', 'curve', 'markers_and_curve', ['markers_and_curve', 11]],
  bar_algm: ['vertical_bars', 'horizontal_bars', 'markers', ['vertical_bars', 20]],
  vertical_compartments: ['histogram', 'step_graph', 'vertical_bars', ['step_graph', 9]],
  histogram_algm: ['histogram', 'vertical_bars', 'step_graph', ['histogram', 30]],
  step_size_graph_algm: ['step_graph', 'histogram', 'curve', ['step_graph', 9]],
  autotrace: ['markers_and_curve', 'vertical_bars', 'histogram', 'step_graph', 'point_clouds'],
};

// Sizes at the edges, on each target's first shape: the fixed runs start next to them.
const EDGE_SIZES = { size_zero: 0, size_nan: NaN, size_infinite: Infinity, size_tiny: 1e-300 };

for (const [target, shapes] of Object.entries(TARGETS)) {
  const dir = path.join(__dirname, 'corpus', target);
  fs.mkdirSync(dir, { recursive: true });
  for (const shape of shapes) {
    const [name, nanAt] = Array.isArray(shape) ? shape : [shape];
    const file = nanAt === undefined ? name : `${name}_with_nan`;
    const pixels = nanAt === undefined ? SHAPES[name] : withNan(name, nanAt);
    fs.writeFileSync(path.join(dir, file), encode(pixels));
  }
  for (const [label, size] of Object.entries(EDGE_SIZES)) {
    fs.writeFileSync(
      path.join(dir, `${shapes[0]}_${label}`),
      encode({ ...SHAPES[shapes[0]], size }),
    );
  }
}
