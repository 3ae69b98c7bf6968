'use strict';

// Error bars, box plots, bands and stacked bars read with only the series colour, one
// small chart of each kind against its drawn truth (samples/evidence), and charts without
// them that must read as they always have.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { digitize } = require('../..');
const { loadEvidence, scoreSeries } = require('../../scripts/accuracy/evidence');

const published = path.join(__dirname, '..', '..', 'samples', 'published');
const charts = new Map(loadEvidence().map((chart) => [chart.name, chart]));

// [label, chart, colour, kind read, the score that says every number is within 1 %]
const fixtures = [
  [
    'capped error bars on markers',
    'mpl-eb-caps',
    '#1f77b4',
    'error bars',
    (s) => s.endsWithin === s.ends && s.matched === s.centres,
  ],
  [
    'black error bars on bars',
    'mpl-bars-eb',
    '#1f77b4',
    'error bars',
    (s) => s.endsWithin === s.ends && s.matched === s.centres,
  ],
  [
    'black error bars on horizontal bars',
    'mpl-barh-eb',
    '#1f77b4',
    'error bars',
    (s) => s.endsWithin === s.ends && s.matched === s.centres,
  ],
  ['horizontal error bars', 'mpl-eb-xerr', '#1f77b4', 'error bars', (s) => s.endsWithin === s.ends],
  [
    'a marker under the translucent legend (its whiskers hidden by the text)',
    'mpl-eb-xerr',
    '#ff7f0e',
    'error bars',
    (s) => s.matched === s.centres,
  ],
  [
    'overlapping bands',
    'mpl-band-overlap',
    '#ff7f0e',
    'band',
    (s) => s.covered >= 0.95 * s.columns,
  ],
  [
    'boxes with dashed whiskers and outliers',
    'r-boxplot',
    '#000000',
    'box plot',
    (s) => s.fiveWithin === s.boxes && s.fn === 0 && s.fp === 0,
  ],
  [
    'horizontal boxes',
    'mpl-box-horizontal',
    '#000000',
    'box plot',
    (s) => s.fiveWithin === s.boxes && s.fn === 0 && s.fp === 0,
  ],
  ['a line with its band', 'mpl-band', '#1f77b4', 'band', (s) => s.covered >= 0.95 * s.columns],
  [
    'the middle segments of stacked bars',
    'mpl-stacked',
    '#ff7f0e',
    'stacked bars',
    (s) => s.within === s.segments,
  ],
  [
    'the middle segments of horizontal stacks',
    'mpl-stacked-horizontal',
    '#ff7f0e',
    'stacked bars',
    (s) => s.within === s.segments,
  ],
];

for (const [label, name, color, kind, allWithin] of fixtures) {
  test(`reads ${label}`, async () => {
    const chart = charts.get(name);
    const series = chart.series.find((s) => s.color === color);
    const result = await digitize(path.join(path.dirname(chart.file), chart.image), {
      color,
      xAxis: null,
      yAxis: null,
    });
    assert.strictEqual(result.settings.kind, kind);
    const score = scoreSeries(chart, series, result);
    assert.ok(allWithin(score), JSON.stringify(score));
  });
}

// Charts without evidence: a gridline mesh is no box, a steep line through markers and
// the tinted halo of JPEG around a line are no whiskers and no band.
const plain = [
  ['markers on a line', 'mpl-markers-line.png', '#1f77b4', 'markers on a line'],
  [
    'markers on a line over gridlines, JPEG 75',
    'mpl-markers-line-grid-q75.jpg',
    '#1f77b4',
    'markers on a line',
  ],
  ['markers on a line, log y', 'mpl-log-y.png', '#1f77b4', 'markers on a line'],
  ['a line over a grid without ticks', 'mpl-no-ticks-grid-q75.jpg', '#1f77b4', 'line'],
  ['bars under a grid', 'mpl-bars-grid-default.png', '#1f77b4', 'vertical bars'],
  ['horizontal bars over a grid', 'mpl-hbars-grid-over.png', '#1f77b4', 'horizontal bars'],
  ['a thin JPEG line', 'mpl-line-1pt-q90.jpg', '#1f77b4', 'line'],
];

for (const [label, file, color, kind] of plain) {
  test(`reads ${label} as before, without evidence`, async () => {
    const result = await digitize(path.join(published, file), { color, xAxis: null, yAxis: null });
    assert.strictEqual(result.settings.kind, kind);
    for (const key of ['lower', 'upper', 'left', 'right', 'base', 'boxes', 'printed'])
      assert.strictEqual(result[key], undefined, key);
  });
}
