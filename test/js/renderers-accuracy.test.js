'use strict';

// The renderers suite: every truth file describes the image beside it, and a regression
// guard holds each renderer's mean F1 (points within 3 % of the span) in each setting at its
// measured level, as `npm run accuracy -- --renderers` scores it. Raise a level when
// accuracy improves; never lower one to pass. A level of 0 guards nothing and is left out.
const test = require('node:test');
const { assertTruthImage } = require('./support/truth-image');
const assert = require('node:assert');
const { stopOcr } = require('../..');
const { loadCharts, directories } = require('../../scripts/accuracy/suite');
const { runSuite } = require('../../scripts/accuracy/suite-run');

test.after(() => stopOcr());

const charts = loadCharts(directories.renderers);

test('every renderers truth file describes the image beside it', async () => {
  assert.ok(charts.length >= 70, `${charts.length} charts`);
  const renderers = new Set(charts.map((c) => c.truth.renderer));
  assert.ok(renderers.size >= 6, [...renderers].join(', '));
  for (const chart of charts) {
    const { name, truth } = chart;
    await assertTruthImage(chart);
    assert.ok(truth.condition && truth.renderer, name);
    const inImage = (px, py) => px >= 0 && py >= 0 && px < truth.width && py < truth.height;
    for (const series of truth.series) {
      assert.match(series.color, /^#[0-9a-f]{6}$/, name);
      assert.ok(series.points.length > 0 && series.points.every((p) => inImage(p.px, p.py)), name);
    }
    // Whole-pixel rounding of gnuplot and the office: under 2 px.
    assert.ok(truth.truthCheck.maxResidualPx === null || truth.truthCheck.maxResidualPx < 2, name);
  }
});

// Measured mean F1 per renderer: colour and axes given, only the colour, nothing given.
const levels = {
  ggplot2: { axes: 0.88, colour: 0.56, nothing: 0.51 },
  'gnuplot png': { axes: 0.97, colour: 0.77, nothing: 0.77 },
  'gnuplot pngcairo': { axes: 0.95, colour: 0.95, nothing: 0.68 },
  lattice: { axes: 0.92, colour: 0.73, nothing: 0.62 },
  'LibreOffice Calc': { axes: 0.73, colour: 0.23, nothing: 0.23 },
  matplotlib: { axes: 0.95, colour: 0.88, nothing: 0.88 },
  'R base': { axes: 0.82, colour: 0.73, nothing: 0.64 },
  seaborn: { axes: 0.96, colour: 0.79, nothing: 0.79 },
};

test('regression guard: each renderer keeps its measured accuracy', async () => {
  const { series, axes } = await runSuite(charts);
  for (const [renderer, settings] of Object.entries(levels)) {
    const rows = series.filter((r) => r.renderer === renderer);
    assert.ok(rows.length > 0, renderer);
    for (const [setting, level] of Object.entries(settings)) {
      const f1 = rows.map((r) => r.scores[setting].score?.f1Loose ?? 0);
      const mean = f1.reduce((a, b) => a + b, 0) / f1.length;
      assert.ok(mean >= level - 0.005, `${renderer}, ${setting}: ${mean.toFixed(3)} < ${level}`);
    }
  }
  assert.deepStrictEqual(
    axes.filter((a) => a.outcome === 'wrong').map((a) => `${a.chart} ${a.axis}`),
    [],
  );
});
