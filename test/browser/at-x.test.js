'use strict';

// Values at chosen x on the page: with "at x" filled in, the CSV of a series is y at
// those x, the same text as `plotsift trace --color C --at-x LIST`; text that is no
// list of x says so.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { openPage, openChart } = require('./browser');
const { runTask } = require('../../lib/cli/image-job');
const { parseAtX } = require('../../lib/shared/values-at-x');

const chart = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-line-1pt.png');

test('the page exports values at chosen x as the command does', async (t) => {
  const { page, errors } = await openPage(t);
  await openChart(page, chart);
  await page.fill('#at-x', '0:9:0.5');
  await page.locator('#view').focus();
  const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('e')]);
  const csv = fs.readFileSync(await file.path(), 'utf8');
  const color = await page.evaluate(() => window.plotsift.series.color);
  const task = { kind: 'trace', image: chart, options: { color }, sort: null, format: 'csv' };
  const command = await runTask({ ...task, atX: parseAtX('0:9:0.5') });
  assert.strictEqual(csv, command.text);
  assert.strictEqual(csv.trim().split('\n').length, 1 + 19);
  await page.fill('#at-x', '0:9');
  assert.match(await page.textContent('#status'), /at x: "0:9" is neither/);
  assert.deepStrictEqual(errors, []);
});
