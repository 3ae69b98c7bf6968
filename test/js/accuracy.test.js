'use strict';

// The accuracy scoring on hand-made cases, and a regression guard: a fixed subset of the
// published-looking sample charts scored as `npm run accuracy` scores them, held at its
// measured level. Raise a level when accuracy improves; never lower one to pass.
const test = require('node:test');
const { assertTruthImage } = require('./support/truth-image');
const assert = require('node:assert');
const { matchPoints, scoreSeries, summarize } = require('../../scripts/accuracy/score');
const { loadCharts, directories } = require('../../scripts/accuracy/suite');
const { modes } = require('../..');
const { runCharts } = require('../../scripts/accuracy/run');

// A 100 x 100 pixel plot area: 1 % of the span is 1 pixel, 3 % is 3 pixels.
const plotArea = { x0: 0, y0: 0, x1: 100, y1: 100 };
const span = { width: 100, height: 100 };
const markers = (points) => ({
  kind: 'markers',
  points: points.map(([px, py]) => ({ px, py })),
});
const flatLine = {
  kind: 'line',
  points: [],
  polyline: Array.from({ length: 100 }, (_, x) => [x, 50]),
};

test('matching takes each true point once, closest pairs first, within t on both axes', () => {
  const cases = [
    { found: [[10, 10]], expected: [[10.9, 10]], t: 0.01, pairs: [[0, 0]] },
    { found: [[10, 10]], expected: [[11.5, 10]], t: 0.01, pairs: [] },
    { found: [[10, 10]], expected: [[12, 12]], t: 0.03, pairs: [[0, 0]] },
    { found: [[10, 10]], expected: [[10, 14]], t: 0.03, pairs: [] },
    // Two found points near one true point: only the closer one matches.
    {
      found: [
        [12, 10],
        [10.5, 10],
      ],
      expected: [[10, 10]],
      t: 0.03,
      pairs: [[1, 0]],
    },
    // A point between two true points goes to the nearer; the other takes the next.
    {
      found: [
        [11, 10],
        [14, 10],
      ],
      expected: [
        [10, 10],
        [13, 10],
      ],
      t: 0.03,
      pairs: [
        [0, 0],
        [1, 1],
      ],
    },
  ];
  for (const { found, expected, t, pairs } of cases) {
    const got = matchPoints(found, expected, t, span).map((m) => [m.i, m.j]);
    assert.deepStrictEqual(got.sort(), pairs, JSON.stringify({ found, expected, t }));
  }
});

test('point scores: F1 at 1 % and 3 % and the mean error of the matches', () => {
  const truth = markers([
    [10, 10],
    [50, 50],
    [80, 20],
  ]);
  const found = [
    [10, 10],
    [52, 50],
    [30, 90],
  ];
  const score = scoreSeries(found, truth, plotArea);
  assert.strictEqual(score.found, 3);
  assert.strictEqual(score.expected, 3);
  assert.ok(Math.abs(score.f1Tight - 1 / 3) < 1e-12, `F1@1% ${score.f1Tight}`);
  assert.ok(Math.abs(score.f1Loose - 2 / 3) < 1e-12, `F1@3% ${score.f1Loose}`);
  assert.ok(Math.abs(score.meanError - 0.01) < 1e-12, `mean error ${score.meanError}`);
  assert.strictEqual(scoreSeries([], truth, plotArea).f1Loose, 0);
});

test('line scores: precision on the line, coverage of its x range, distance to it', () => {
  // Two points on the line cover 7 columns each at 3 % (x +- 3 px); one lies off it.
  const score = scoreSeries(
    [
      [10, 50],
      [20, 51],
      [60, 70],
    ],
    flatLine,
    plotArea,
  );
  assert.ok(Math.abs(score.coverage - 0.14) < 1e-12, `coverage ${score.coverage}`);
  const precision = 2 / 3;
  assert.ok(Math.abs(score.f1Loose - (2 * precision * 0.14) / (precision + 0.14)) < 1e-12);
  assert.ok(Math.abs(score.lineDistance - 0.005) < 1e-12, `distance ${score.lineDistance}`);
  // At 1 % the point 1 px off the line still counts; covered columns shrink to 3 each.
  assert.ok(score.f1Tight > 0 && score.f1Tight < score.f1Loose);
});

test('markers on a line: the markers the result names are scored, the rest is the line', () => {
  const truth = {
    kind: 'markers_line',
    points: [
      { px: 20, py: 50 },
      { px: 60, py: 50 },
    ],
    polyline: flatLine.polyline,
  };
  const lineThroughMarkers = Array.from({ length: 20 }, (_, k) => [5 * k, 50]);
  const split = scoreSeries([[20, 50], [60, 50], ...lineThroughMarkers], truth, plotArea, {
    markerCount: 2,
  });
  assert.strictEqual(split.f1Loose, 1);
  assert.strictEqual(split.found, 2);
  assert.ok(split.coverage > 0.9);
  // Without the count every point is taken for a marker: a line through the markers
  // does not pass for finding them.
  const unsplit = scoreSeries(lineThroughMarkers, truth, plotArea);
  assert.ok(unsplit.f1Loose < 0.2, `F1 ${unsplit.f1Loose}`);
});

test('the summary counts failed series as 0 and gives each kind its mean', () => {
  const rows = [
    { kind: 'bars', score: { f1Loose: 1, f1Tight: 1 } },
    { kind: 'bars', reason: 'mode must be given' },
    { kind: 'line', score: { f1Loose: 0.8, f1Tight: 0.5 } },
  ];
  const summary = summarize(rows);
  assert.strictEqual(summary.failed, 1);
  assert.ok(Math.abs(summary.meanF1Loose - 0.6) < 1e-12);
  assert.deepStrictEqual(
    summary.kinds.map((k) => [k.kind, k.mean]),
    [
      ['bars', 0.5],
      ['line', 0.8],
    ],
  );
});

test('every truth file describes the image beside it', async () => {
  const kinds = [
    'markers',
    'line',
    'markers_line',
    'bars',
    'hbars',
    'histogram',
    'steps',
    'clusters',
  ];
  const charts = [...loadCharts(directories.published), ...loadCharts(directories.patterns)];
  assert.ok(charts.length >= 60, `${charts.length} charts`);
  for (const chart of charts) {
    const { name, truth } = chart;
    await assertTruthImage(chart);
    const { x0, y0, x1, y1 } = truth.plotArea;
    assert.ok(
      x0 >= 0 && y0 >= 0 && x1 < truth.width && y1 < truth.height && x0 < x1 && y0 < y1,
      name,
    );
    for (const series of truth.series) {
      assert.ok(
        kinds.includes(series.kind) && modes.includes(series.mode),
        `${name}: ${series.kind}`,
      );
      assert.match(series.color, /^#[0-9a-f]{6}$/, name);
      const inside = (px, py) => px >= x0 - 1 && px <= x1 + 1 && py >= y0 - 1 && py <= y1 + 1;
      assert.ok(
        series.points.every((p) => inside(p.px, p.py)),
        `${name}: points inside the plot area`,
      );
      const needsLine = ['line', 'steps', 'markers_line'].includes(series.kind);
      assert.strictEqual(Array.isArray(series.polyline), needsLine, `${name}: polyline`);
    }
    assert.ok(truth.truthCheck.marks > 0 || truth.series.every((s) => s.kind === 'line'), name);
    assert.ok(
      truth.truthCheck.maxResidualPx === null || truth.truthCheck.maxResidualPx < 0.75,
      name,
    );
  }
});

// The guarded subset: one or two charts of every kind, PNG and JPEG, matplotlib and gnuplot.
const subset = new Set([
  'mpl-markers-line',
  'mpl-bars-grid-default',
  'mpl-line-1pt',
  'mpl-steps-crossed',
  'mpl-clusters',
  'gp-points',
  'mpl-hist-overlap',
  'mpl-hbars-grid-over',
  // Charts whose bars, bins, steps or clusters were lost before the automatic settings.
  'gp-clusters',
  'mpl-bars-grid-over-q90',
  'mpl-steps-two-q90',
  'mpl-hist-density',
  'mpl-hbars-grouped-q75',
]);

// Measured levels of mean F1 at 3 % on the subset (0.604 and 0.996 when set).
const levels = [
  { name: "today's explicit settings", baseline: true, atLeast: 0.6 },
  { name: 'only the colour given', baseline: false, atLeast: 0.99 },
];

test('regression guard: the subset keeps its measured accuracy', async () => {
  const charts = loadCharts().filter((chart) => subset.has(chart.name));
  assert.strictEqual(charts.length, subset.size);
  for (const level of levels) {
    const { series } = await runCharts(charts, { baseline: level.baseline, axes: false });
    for (const row of series) {
      assert.ok(
        row.score || /^[^\n]+$/.test(row.reason),
        `${row.chart}: a failure names one reason`,
      );
    }
    const measured = summarize(series).meanF1Loose;
    assert.ok(
      measured >= level.atLeast,
      `${level.name}: mean F1@3% ${measured} < ${level.atLeast}`,
    );
  }
});
