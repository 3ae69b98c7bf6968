'use strict';

// Figures of several panels: analyze lists every panel of a grid of subplots, in reading
// order, each with its plot area, and lists none for a chart of one panel; digitize reads
// one panel as a chart of its own ({ panel: N }), its axes read from that panel's labels
// and its points in the figure's pixels.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const { analyze, digitize, stopOcr } = require('../..');
const { scoreSeries } = require('../../scripts/accuracy/score');
const { truthPixels } = require('../../scripts/accuracy/truth-map');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples');
const truthOf = (name) => JSON.parse(fs.readFileSync(path.join(samples, `${name}.json`), 'utf8'));
const fileOf = (name) => path.join(samples, path.dirname(name), truthOf(name).image);

// [chart, panels expected]
const figures = [
  ['renderers/panels-1x2', 2],
  ['renderers/panels-2x2', 4],
  ['renderers/panels-2x3', 6],
  ['renderers/r-base-scatter', 0],
  ['renderers/sb-whitegrid-muted-scatter-scan', 0],
  ['published/mpl-markers-line', 0],
];

for (const [name, count] of figures) {
  test(`${name}: ${count} panels listed`, async () => {
    const { panels } = await analyze(fileOf(name));
    assert.strictEqual(panels.length, count);
    const truth = truthOf(name).panels || [];
    // Each true plot area lies within a pixel or two of the panel found over it.
    panels.forEach(({ panel, plotArea }, k) => {
      assert.strictEqual(panel, k);
      const want = truth[k].plotArea;
      const ends = [want.x0, want.y0, want.x1, want.y1];
      assert.ok(
        plotArea.every((v, i) => Math.abs(v - ends[i]) <= 2),
        `${name} panel ${k}: ${plotArea} for ${ends}`,
      );
    });
  });
}

test('a panel is read as a chart of its own, in the figure pixels', async () => {
  const name = 'renderers/panels-2x2';
  const truth = truthOf(name);
  for (const [k, panel] of truth.panels.entries()) {
    for (const series of truth.series.filter((s) => s.panel === k)) {
      const result = await digitize(fileOf(name), { color: series.color, panel: k });
      assert.strictEqual(result.panel, k);
      assert.strictEqual(result.calibration.x.source, 'auto', `panel ${k} x`);
      assert.strictEqual(result.calibration.y.source, 'auto', `panel ${k} y`);
      const points = truthPixels(result, panel.axes, null);
      const score = scoreSeries(points, series, panel.plotArea, result);
      assert.ok(score.f1Loose >= 0.75, `panel ${k} ${series.color}: F1 ${score.f1Loose}`);
    }
  }
});

test('a panel that is not there is refused, naming the option', async () => {
  const cases = [
    ['renderers/panels-2x2', 4, RangeError, /4 panels \(0 to 3\); got 4/],
    ['renderers/r-base-scatter', 1, RangeError, /one panel \(0\); got 1/],
    ['renderers/r-base-scatter', -1, RangeError, /whole number/],
    ['renderers/r-base-scatter', '1', TypeError, /panel number/],
  ];
  for (const [name, panel, Kind, message] of cases) {
    await assert.rejects(digitize(fileOf(name), { color: '#ff0000', panel }), (error) => {
      assert.ok(error instanceof Kind, `${name} ${panel}: ${error.name}`);
      assert.strictEqual(error.option, 'panel');
      assert.strictEqual(error.code, 'ERR_OPTION');
      assert.match(error.message, message);
      return true;
    });
  }
});
