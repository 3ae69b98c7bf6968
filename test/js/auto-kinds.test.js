'use strict';

// Chart kinds the automatic settings must tell apart on charts as published, each on a
// small painted chart that failed before its cause was mended.
const test = require('node:test');
const assert = require('node:assert');
const { digitize } = require('../..');
const { Painter, axesFrame } = require('./support/paint-chart');
const { loadCharts, directories } = require('../../scripts/accuracy/suite');
const { runCharts } = require('../../scripts/accuracy/run');

const purple = '#9400d3';

// A seeded generator, so the dots lie where they lay when the case was written.
function random(seed) {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

test('separate dots in tight groups are clusters; a lone key sample is none', async () => {
  const painter = new Painter(320, 240);
  axesFrame(painter, [40, 20, 280, 200], { gridSteps: 1 });
  const centres = [
    [90, 150],
    [160, 70],
    [230, 140],
  ];
  const next = random(7);
  for (const [cx, cy] of centres) {
    for (let k = 0; k < 20; k++) {
      const angle = 2 * Math.PI * next();
      const r = 14 * Math.sqrt(next());
      painter.disc(cx + r * Math.cos(angle), cy + r * Math.sin(angle), 1.5, purple);
    }
  }
  painter.disc(262, 32, 1.5, purple);
  const found = await digitize(painter.png(), { color: purple });
  assert.strictEqual(found.settings.mode, 'point_density', found.settings.reasons.join('\n'));
  assert.strictEqual(found.x.length, centres.length, found.settings.reasons.join('\n'));
  for (const [cx, cy] of centres) {
    const near = Array.from(found.pixelX).some(
      (x, i) => Math.hypot(x - cx, found.pixelY[i] - cy) < 5,
    );
    assert.ok(near, `no cluster near ${cx},${cy}`);
  }
});

test('neighbouring histogram bins of one height stay two bins, under a gridline', async () => {
  const painter = new Painter(320, 240);
  axesFrame(painter, [40, 20, 280, 200], { gridSteps: 1 });
  const blue = '#1f77b4';
  const tops = [180, 150, 110, 110, 70, 120, 160, 160, 160, 185];
  tops.forEach((top, k) => painter.rect(50 + 22 * k, top, 72 + 22 * k, 200, blue));
  painter.rect(40, 139, 280, 140.2, '#b0b0b0');
  const found = await digitize(painter.png(), { color: blue });
  const reasons = found.settings.reasons.join('\n');
  assert.strictEqual(found.x.length, tops.length, reasons);
  tops.forEach((top, k) => {
    const near = Array.from(found.pixelX).some(
      (x, i) => Math.abs(x - (60.5 + 22 * k)) <= 1 && Math.abs(found.pixelY[i] - top) <= 1,
    );
    assert.ok(near, `no bin ${k} at its top ${top}`);
  });
});

test('a step line stays whole under a series along a level, beside a key sample', async () => {
  const painter = new Painter(320, 240);
  axesFrame(painter, [40, 20, 280, 200], { gridSteps: 4 });
  const blue = '#1f77b4';
  const levels = [150, 90, 170, 60, 120];
  const corners = [];
  levels.forEach((y, k) => corners.push([60 + 40 * k, y], [100 + 40 * k, y]));
  painter.polyline(corners, 2.5, blue);
  // Another series drawn over the middle of the third level, and the key's blue sample.
  painter.segment(150, 170, 195, 170, 2.5, '#ff7f0e');
  painter.segment(230, 32, 260, 32, 2.5, blue);
  const found = await digitize(painter.png(), { color: blue });
  const reasons = found.settings.reasons.join('\n');
  assert.strictEqual(found.settings.mode, 'step_size_graph', reasons);
  assert.strictEqual(found.x.length, corners.length, reasons);
  corners.forEach(([x, y], k) => {
    const d = Math.hypot(found.pixelX[k] + 0.5 - x, found.pixelY[k] + 0.5 - y);
    assert.ok(d <= 2.5, `corner ${k} at ${found.pixelX[k]},${found.pixelY[k]}, not ${x},${y}`);
  });
});

test('a thin line along the bottom of the plot is a line, not bars one pixel tall', async () => {
  const painter = new Painter(320, 240);
  axesFrame(painter, [40, 20, 280, 200], { gridSteps: 1 });
  painter.rect(41, 190, 279, 191, '#2ca02c');
  const found = await digitize(painter.png(), { color: '#2ca02c' });
  assert.strictEqual(found.settings.mode, 'curves-fission', found.settings.reasons.join('\n'));
});

// Pattern fixtures scored as `npm run accuracy -- --patterns` scores them, with only the
// colour given; each row failed before its cause was mended (F1 at 3 % before -> after).
const fixtures = [
  // A density line over the bins cut them into pieces: 0.03 -> 1.00.
  { name: 'p2-line-over-histogram', kind: 'histogram', atLeast: 0.95 },
];

test('pattern fixtures of bars, histograms, steps and clusters', async (t) => {
  const charts = loadCharts(directories.patterns);
  for (const { name, kind, atLeast } of fixtures) {
    await t.test(name, async () => {
      const chart = charts.find((c) => c.name === name);
      const { series } = await runCharts([chart], { baseline: false, axes: false });
      const row = series.find((s) => s.kind === kind);
      assert.ok(row.score, row.reason);
      assert.ok(row.score.f1Loose >= atLeast, `F1@3% ${row.score.f1Loose} < ${atLeast}`);
    });
  }
});
