'use strict';

// Plot areas without a frame: a panel filled grey with white gridlines (ggplot2's theme,
// seaborn's darkgrid, matplotlib's ggplot style) is read as the panel, not as the whole
// image with its tick labels and titles. Each row holds the error measured on the chart
// (the farthest edge from the true plot area, as a share of the image's side); before,
// each was read as the image or most of it, 12 to 17 % off.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { analyze, stopOcr } = require('../..');

test.after(() => stopOcr());

const renderers = path.join(__dirname, '..', '..', 'samples', 'renderers');

// [chart, measured error]
const panels = [
  ['gg-line', 0.01],
  ['gg-point', 0.05],
  ['mpl-ggplot-lines', 0.04],
  ['mpl-sns-darkgrid-lines', 0.045],
  ['sb-darkgrid-deep-lines', 0.1],
];

for (const [name, level] of panels) {
  test(`${name}: the plot area is the panel, within ${level * 100} % of the image`, async () => {
    const truth = JSON.parse(fs.readFileSync(path.join(renderers, `${name}.json`), 'utf8'));
    const { plotArea, width, height } = await analyze(path.join(renderers, truth.image));
    const t = truth.plotArea;
    const off = Math.max(
      Math.abs(plotArea[0] - t.x0) / width,
      Math.abs(plotArea[2] - t.x1) / width,
      Math.abs(plotArea[1] - t.y0) / height,
      Math.abs(plotArea[3] - t.y1) / height,
    );
    assert.ok(off <= level, `${plotArea} for ${[t.x0, t.y0, t.x1, t.y1]}: ${off.toFixed(3)} off`);
  });
}
