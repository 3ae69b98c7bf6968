'use strict';

// markerCount agrees with the settings' reasons: where they say the series is N markers
// joined by a line, a caller that takes the first markerCount points as the markers gets
// them, also when error bars or a band replace the traced points with their own.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { digitize } = require('../..');

const root = path.join(__dirname, '..', '..');
const evidence = path.join(root, 'samples', 'evidence');

// [label, chart, how many leading points are markers, given the N of the reasons and the
// number of points]
const charts = [
  ['markers on a line', path.join(root, 'examples', 'charts', 'markers-line.png'), (n) => n],
  ['markers with error bars on a line', path.join(evidence, 'gg-errorbar.png'), (n) => n],
  ['markers with error bars (matplotlib)', path.join(evidence, 'mpl-eb-line.png'), (n) => n],
  ['a line with markers in a band', path.join(evidence, 'sns-lineplot-band.png'), () => 0],
];

for (const [label, chart, markers] of charts) {
  test(`${label}: markerCount is what the reasons say`, async () => {
    const { series } = await digitize(chart, { xAxis: null, yAxis: null });
    const said = (s) => /(\d+) markers[^\n]*joined by a line/.exec(s.settings.reasons.join('\n'));
    const onLines = series.filter(said);
    assert.ok(onLines.length > 0, 'a series of markers on a line');
    for (const s of onLines) {
      const count = Number(said(s)[1]);
      assert.strictEqual(s.markerCount, markers(count), s.settings.reasons.join('\n'));
      assert.ok(s.markerCount <= s.x.length);
    }
  });
}
