'use strict';

// Each series-ink fixture (samples/inks: one small R chart per kind of series ink that is
// not a solid fill) is read right with only the colour given, as a user digitizes it.
// Before outlines were filled and thin strokes read from their own blend, open markers
// came back as "a dashed line 0 px wide" (no point, or one a piece of outline), outlined
// and hatched bars as lines, and thin outlines broke apart.
const test = require('node:test');
const assert = require('node:assert');
const { loadCharts, directories } = require('../../scripts/accuracy/suite');
const { runCharts } = require('../../scripts/accuracy/run');
const { assertTruthImage } = require('./support/truth-image');

// F1 within 3 % of the span, measured (`npm run accuracy -- --inks`); the score before,
// for the record: open circles 0.38, open triangles 0, open squares 0.50 and diamonds
// 0.12, plus 0.61, cross 0.44, open markers on lines 0.26 and 0.29, outlined bars 0,
// hatched bars 0.05. A marker short of 1.00 is one of two that overlap.
const atLeast = {
  'ink-open-circles #0000ff': 1,
  'ink-open-triangles #ff0000': 0.94,
  'ink-open-squares-diamonds #006400': 0.94,
  'ink-open-squares-diamonds #a020f0': 1,
  'ink-crosses #0000ff': 0.94,
  'ink-crosses #ff0000': 0.94,
  'ink-open-markers-line #0000ff': 0.94,
  'ink-open-markers-line #ff0000': 0.94,
  'ink-outlined-bars #0000ff': 1,
  'ink-hatched-bars #006400': 1,
};

test('open markers, crosses, outlined and hatched bars read as the shapes they stand for', async () => {
  const charts = loadCharts(directories.inks);
  const { series } = await runCharts(charts, { axes: false });
  const scores = new Map(series.map((row) => [`${row.chart} ${row.color}`, row.score]));
  for (const [key, level] of Object.entries(atLeast)) {
    const f1 = scores.get(key)?.f1Loose ?? 0;
    assert.ok(f1 >= level, `${key}: F1@3% ${f1} < ${level}`);
  }
});

test('every ink truth file describes the image beside it', async () => {
  const charts = loadCharts(directories.inks);
  assert.ok(charts.length >= 10, `${charts.length} ink charts`);
  for (const chart of charts) await assertTruthImage(chart);
});
