'use strict';

// The mask pen: a dab with a square brush adds the pixels under it to the series shown,
// as one undo step, saved in the project so that `plotsift trace --project` adds the
// same pixels and gives the page's CSV.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { openPage, openChart, screenOf } = require('./browser');
const { replayShownSeries } = require('./replay');

const chart = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-markers-line.png');
// An empty spot of the plot, between the lines of all three series.
const spot = [305.5, 255.5];

test('the mask pen adds a marker to a series, undoably, and the command agrees', async (t) => {
  const { page, errors } = await openPage(t);
  await openChart(page, chart);
  const settled = () =>
    page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  const points = () => page.evaluate(() => window.plotsift.points());
  const near = (list) => list.filter(([x, y]) => Math.hypot(x - spot[0], y - spot[1]) < 3);
  const before = await points();
  assert.deepStrictEqual(near(before), []);
  // One dab of a brush as wide as the chart's markers.
  await page.fill('#eraser-size', '12');
  await page.locator('#view').focus();
  await page.keyboard.press('m');
  await page.mouse.move(...(await screenOf(page, ...spot)));
  await page.mouse.down();
  await page.mouse.up();
  await settled();
  const added = await points();
  assert.strictEqual(near(added).length, 1, `${added.length} points of ${before.length}`);
  await page.keyboard.press('Control+z');
  await settled();
  assert.deepStrictEqual(await points(), before);
  await page.keyboard.press('Control+Shift+z');
  await settled();
  assert.strictEqual(near(await points()).length, 1);

  // The series alone, from the saved project, through the command.
  const { csv, saved, replayed } = await replayShownSeries(page, chart, 'mask-pen');
  assert.strictEqual(saved.include.length, 1);
  assert.strictEqual(replayed.stdout, csv, replayed.stderr);
  assert.deepStrictEqual(errors, []);
});
