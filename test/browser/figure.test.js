'use strict';

// A figure in one session: the three series of a chart each edited on its own (a point
// deleted in one, a marker left out of another, a point dragged in the third), the edits
// kept while moving between them, undo naming the series it undoes, every series
// exported at once, and the saved project replayed by `plotsift trace --project` to the
// same CSV. PLOTSIFT_SCREENSHOT=docs/page.png takes the README's picture of the page.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { openPage, screenOf, bin } = require('./browser');
const { temporaryDir } = require('../js/support/temporary-dir');

const chart = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-markers-line.png');

test('three series of one chart digitized, saved and replayed by the command', async (t) => {
  const { page, errors } = await openPage(t);
  await page.setInputFiles('#open-file', chart);
  await page.waitForFunction(() => document.body.dataset.analyze === '3 series');
  await page.waitForFunction(() => document.body.dataset.axes === 'read x y');
  const counts = () =>
    page.evaluate(() => {
      const app = window.plotsift;
      return app.document.series.map((_, i) => app.points(i)?.length ?? null);
    });
  await page.waitForFunction(() => {
    const app = window.plotsift;
    return !app.tracing && app.document.series.every((_, i) => app.points(i) !== null);
  });
  const traced = await counts();
  const download = async (key) => {
    const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press(key)]);
    return fs.readFileSync(await file.path(), 'utf8');
  };
  const current = () => page.evaluate(() => window.plotsift.document.current);

  // Series 1: the first point deleted.
  await page.locator('#view').focus();
  await page.keyboard.press('n');
  await page.keyboard.press('Delete');
  // Series 2: a rectangle over its first marker leaves it out.
  await page.keyboard.press(']');
  assert.strictEqual(await current(), 1);
  const [mx, my] = await page.evaluate(() => window.plotsift.points()[0]);
  await page.keyboard.press('x');
  const [x0, y0] = await screenOf(page, mx - 8, my - 8);
  const [x1, y1] = await screenOf(page, mx + 8, my + 8);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  await page.mouse.move(x1, y1, { steps: 3 });
  await page.mouse.up();
  await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  // Series 3: one point dragged.
  await page.keyboard.press(']');
  const [px, py] = await page.evaluate(() => window.plotsift.points()[2]);
  const [sx, sy] = await screenOf(page, px, py);
  await page.mouse.move(sx, sy);
  await page.mouse.down();
  await page.mouse.move(sx, sy - 20, { steps: 4 });
  await page.mouse.up();
  const edited = await counts();
  assert.strictEqual(edited[0], traced[0] - 1);
  assert.ok(edited[1] < traced[1], `${edited[1]} points after the exclusion`);
  assert.strictEqual(edited[2], traced[2]);

  // Undo names the series it undoes, and takes back only that series' step.
  const name = await page.evaluate(() => window.plotsift.document.series[2].name);
  const dragged = await page.evaluate(() => window.plotsift.points(2)[2]);
  await page.keyboard.press('Control+z');
  assert.match(await page.textContent('#status'), new RegExp(`undone: series ${name}: move`));
  assert.notDeepStrictEqual(await page.evaluate(() => window.plotsift.points(2)[2]), dragged);
  assert.deepStrictEqual(await counts(), edited);
  await page.keyboard.press('Control+Shift+z');
  assert.deepStrictEqual(await page.evaluate(() => window.plotsift.points(2)[2]), dragged);

  // Back on series 1, its deleted point is still gone.
  await page.keyboard.press('[');
  await page.keyboard.press('[');
  assert.strictEqual(await current(), 0);
  assert.deepStrictEqual(await counts(), edited);

  if (process.env.PLOTSIFT_SCREENSHOT) {
    await page.evaluate(() => (document.querySelector('.panel').scrollTop = 0));
    await page.mouse.move(
      ...(await screenOf(page, ...(await page.evaluate(() => window.plotsift.points()[4])))),
    );
    await page.screenshot({ path: process.env.PLOTSIFT_SCREENSHOT });
  }
  const all = await download('Shift+E');
  const lines = all.trim().split('\n');
  assert.strictEqual(lines[0], 'series,x,y');
  assert.strictEqual(lines.length, 1 + edited.reduce((a, b) => a + b, 0));
  const dir = temporaryDir('figure');
  const project = path.join(dir, 'figure.plotsift.json');
  fs.writeFileSync(project, await download('s'));
  const replayed = spawnSync(process.execPath, [bin, 'trace', chart, '--project', project], {
    encoding: 'utf8',
  });
  assert.strictEqual(replayed.stderr, '');
  assert.strictEqual(replayed.stdout, all);
  assert.deepStrictEqual(errors, []);
});
