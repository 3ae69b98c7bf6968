'use strict';

// Each pattern fixture (samples/patterns: one small chart per way a plain colour
// threshold fails) is read right with only the colour given, and was not with the
// settings the README advised before the analysis (the baseline): the fixture shows the
// fault and its mending.
const test = require('node:test');
const assert = require('node:assert');
const { loadCharts, directories } = require('../../scripts/accuracy/suite');
const { runCharts } = require('../../scripts/accuracy/run');

// The baseline already reads these series right: they are the other series of a
// pattern (the line over a histogram, the line that crosses a step), not its fault.
const notTheFault = new Set(['p2-line-over-histogram #ff7f0e', 'p3-step-crossed #ff7f0e']);
// Measured with only the colour given: each series' F1 at 3 % is at least this.
const atLeast = {
  default: 0.95,
  'p4-thin-line-q90': 0.9,
  'p7-touching-markers': 0.7,
  'p8-dashed-line': 0.8,
};

test('every pattern fixture fails with the old settings and passes with only the colour', async () => {
  const charts = loadCharts(directories.patterns);
  assert.ok(charts.length >= 11, `${charts.length} pattern charts`);
  const before = await runCharts(charts, { baseline: true });
  const after = await runCharts(charts, { baseline: false });
  const key = (row) => `${row.chart} ${row.color}`;
  const old = new Map(before.series.map((row) => [key(row), row.score ? row.score.f1Loose : 0]));
  for (const row of after.series) {
    const score = row.score ? row.score.f1Loose : 0;
    const level = atLeast[row.chart] ?? atLeast.default;
    assert.ok(score >= level, `${key(row)}: F1@3% ${score} < ${level}`);
    if (!notTheFault.has(key(row)) && old.get(key(row)) < 1) {
      assert.ok(
        score > old.get(key(row)),
        `${key(row)}: ${score} not above the baseline's ${old.get(key(row))}`,
      );
    }
  }
});
