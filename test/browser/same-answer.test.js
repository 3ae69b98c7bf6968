'use strict';

// One answer: for every series of every chart in samples/published, the page's CSV and
// JSON of that series (the axes read from the image, the series found by the analysis,
// nothing touched) equal `plotsift trace CHART --color COLOUR [--format json]` byte for
// byte. The command runs
// in this process through its own job code (lib/cli/image-job.js), which is what each
// of its worker threads runs.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { openPage } = require('./browser');
const { runTask } = require('../../lib/cli/image-job');

const published = path.join(__dirname, '..', '..', 'samples', 'published');
const charts = fs
  .readdirSync(published)
  .filter((name) => /\.(png|jpg)$/.test(name))
  .sort();

function commandText(file, color, format) {
  const task = { kind: 'trace', image: file, options: { color }, sort: null, format };
  return runTask(task).then((answer) => (answer.ok ? answer.text : `failed: ${answer.message}`));
}

// The page's CSV and JSON of every series once the chart is read and every series traced.
async function pageTexts(page, file) {
  await page.setInputFiles('#open-file', file);
  await page.waitForFunction((name) => window.plotsift.image?.name === name, path.basename(file));
  await page.waitForFunction(() =>
    ['axes', 'analyze'].every(
      (what) => !['running', undefined].includes(document.body.dataset[what]),
    ),
  );
  await page.waitForFunction(() => {
    const app = window.plotsift;
    return !app.tracing && app.document.series.every((_, i) => app.points(i) !== null);
  });
  return page.evaluate(() => {
    const app = window.plotsift;
    return app.document.series.map((series, i) => ({
      color: series.color,
      csv: app.seriesText(i, 'csv'),
      json: app.seriesText(i, 'json'),
    }));
  });
}

test('the page and the command give the same CSV and JSON for every published series', async (t) => {
  const { page, errors } = await openPage(t);
  let compared = 0;
  for (const name of charts) {
    const file = path.join(published, name);
    const series = await pageTexts(page, file);
    for (const { color, csv, json } of series) {
      assert.strictEqual(csv, await commandText(file, color, 'csv'), `${name} ${color}`);
      assert.strictEqual(json, await commandText(file, color, 'json'), `${name} ${color} json`);
      compared++;
    }
  }
  t.diagnostic(`${compared} series of ${charts.length} charts compared`);
  assert.deepStrictEqual(errors, []);
});
