'use strict';

// No axis of any committed chart is read confident and wrong: an axis that says it is
// calibrated lies within 1 % of the span at both ends, a confident category axis is one,
// and labels that fail either say so. Every chart of every suite is read as a user's
// readAxes() call reads it; for a figure of several panels an axis is right when it is
// right for one of them.
const test = require('node:test');
const assert = require('node:assert');
const { readAxes, stopOcr } = require('../..');
const { loadCharts, directories } = require('../../scripts/accuracy/suite');
const { classifyAxis } = require('../../scripts/accuracy/axis-class');

test.after(() => stopOcr());

function outcome(truth, name, found) {
  const panels = truth.panels || [{ axes: truth.axes }];
  const all = panels.map((p) => classifyAxis(p.axes[name], found));
  return all.find((o) => o.outcome !== 'wrong') || all[0];
}

test('no committed chart has an axis read confident and wrong', async () => {
  const charts = [directories.published, directories.renderers, directories.patterns].flatMap((d) =>
    loadCharts(d),
  );
  const wrong = [];
  for (const chart of charts) {
    const read = await readAxes(chart.file);
    for (const name of ['x', 'y']) {
      const o = outcome(chart.truth, name, read[name]);
      if (o.outcome === 'wrong') wrong.push(`${chart.name} ${name}: ${o.detail}`);
    }
  }
  assert.ok(charts.length > 100, `only ${charts.length} charts found`);
  assert.deepStrictEqual(wrong, []);
});
