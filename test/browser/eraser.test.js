'use strict';

// The eraser: a drag with a square brush leaves the pixels under it out of the series
// shown, as one undo step, saved in the project so that `plotsift trace --project`
// leaves out the same pixels.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { openPage, openChart, screenOf } = require('./browser');
const { replayShownSeries } = require('./replay');

const chart = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-markers-line.png');

test('the eraser takes a marker out of a series, undoably, and the command agrees', async (t) => {
  const { page, errors } = await openPage(t);
  await openChart(page, chart);
  const settled = () =>
    page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  const before = await page.evaluate(() => window.plotsift.points().length);
  const [mx, my] = await page.evaluate(() => window.plotsift.points()[0]);
  // A stroke across the first marker, with a brush as wide as the marker.
  await page.fill('#eraser-size', '14');
  await page.locator('#view').focus();
  await page.keyboard.press('b');
  await page.mouse.move(...(await screenOf(page, mx - 10, my)));
  await page.mouse.down();
  await page.mouse.move(...(await screenOf(page, mx + 10, my)), { steps: 6 });
  await page.mouse.up();
  await settled();
  const erased = await page.evaluate(() => window.plotsift.points());
  assert.ok(erased.length < before, `${erased.length} points of ${before}`);
  assert.ok(
    erased.every(([x, y]) => Math.hypot(x - mx, y - my) > 4),
    'the marker is gone',
  );
  await page.keyboard.press('Control+z');
  await settled();
  assert.strictEqual(await page.evaluate(() => window.plotsift.points().length), before);
  await page.keyboard.press('Control+Shift+z');
  await settled();

  // The series alone, from the saved project, through the command.
  const { csv, saved, replayed } = await replayShownSeries(page, chart, 'eraser');
  assert.ok(saved.exclude.length > 1);
  assert.strictEqual(replayed.stdout, csv, replayed.stderr);
  assert.deepStrictEqual(errors, []);
});
