'use strict';

// A scan turned by 1.83 degrees calibrated on the page by four points of known value,
// clicked with the mouse or placed with the keyboard alone, gives its markers' truth; the
// project saved then replays through the command to the page's own CSV.
const test = require('node:test');
const assert = require('node:assert');
const { openPage, openChart, screenOf } = require('./browser');
const path = require('node:path');
const { replayShownSeries } = require('./replay');
const { runTask } = require('../../lib/cli/image-job');
const { chart, truth, pixelOf, corners, missedMarkers } = require('../js/support/turned-scan');

const series = truth.series[0];
const renderers = path.dirname(chart);

async function openScan(t) {
  const opened = await openPage(t);
  await openChart(opened.page, chart);
  await opened.page.check('#by-points');
  return opened;
}

// Every truth marker but at most one (cut by the plot area's edge) has a point of the page
// near it.
async function assertTruth(page) {
  await page.locator('#color').fill(series.color);
  await page.waitForFunction(
    (color) => window.plotsift.series.color === color && !window.plotsift.tracing,
    series.color,
  );
  await page.waitForFunction(() => window.plotsift.points() !== null);
  const missed = missedMarkers(series, await page.evaluate(() => window.plotsift.rows()));
  assert.ok(missed.length <= 1, `missed ${JSON.stringify(missed)}`);
  await page.locator('#view').focus();
}

async function typeValues(page, [x, y]) {
  await page.keyboard.type(String(x));
  await page.keyboard.press('Enter');
  await page.keyboard.type(String(y));
  await page.keyboard.press('Enter');
}

test('four clicked points calibrate a turned scan; its project replays by the command', async (t) => {
  const { page, errors } = await openScan(t);
  for (const [i, value] of corners.entries()) {
    await page.click(`[data-place="p${i}"]`);
    await page.mouse.click(...(await screenOf(page, ...pixelOf(...value))));
    // The click hands the focus to the point's x field, Enter on to its y field.
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), `p${i}-x`);
    await typeValues(page, value);
  }
  assert.match(await page.textContent('#axes-note'), /^Both axes calibrated by 4 points, within/);
  await assertTruth(page);
  const { csv, saved, replayed } = await replayShownSeries(page, chart, 'points');
  assert.strictEqual(saved.color, series.color);
  assert.strictEqual(replayed.status, 0, replayed.stderr);
  assert.strictEqual(replayed.stdout, csv);
  // The project loaded on the chart opened afresh gives back the points and the CSV.
  const project = await page.evaluate(() => window.plotsift.projectText());
  const placed = await page.evaluate(() => window.plotsift.state.axes.points);
  await openChart(page, chart);
  await page.setInputFiles('#load-project', {
    name: 'scan.plotsift.json',
    mimeType: 'application/json',
    buffer: Buffer.from(project),
  });
  await page.waitForFunction(
    (want) => JSON.stringify(window.plotsift.state.axes.points) === want,
    JSON.stringify(placed),
  );
  await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  assert.strictEqual(await page.evaluate(() => window.plotsift.seriesText(0, 'csv')), csv);
  assert.deepStrictEqual(errors, []);
});

test('points of known value placed by keyboard alone: keys 1 to 4, arrows, Enter, values', async (t) => {
  const { page, errors } = await openScan(t);
  await page.locator('#view').focus();
  for (const [i, value] of corners.entries()) {
    await page.keyboard.press(String(i + 1));
    const [px, py] = pixelOf(...value).map(Math.round);
    const cursor = await page.evaluate(() => window.plotsift.keyboardCursor());
    for (const [step, keys] of [
      [px - cursor[0], ['ArrowLeft', 'ArrowRight']],
      [py - cursor[1], ['ArrowUp', 'ArrowDown']],
    ]) {
      const arrow = keys[step < 0 ? 0 : 1];
      for (let k = 0; k < Math.floor(Math.abs(step) / 10); k++)
        await page.keyboard.press(`Shift+${arrow}`);
      for (let k = 0; k < Math.abs(step) % 10; k++) await page.keyboard.press(arrow);
    }
    await page.keyboard.press('Enter');
    await typeValues(page, value);
  }
  const points = await page.evaluate(() => window.plotsift.state.axes.points);
  assert.deepStrictEqual(
    points.map((p) => p.value),
    corners,
  );
  await assertTruth(page);
  // A value typed wrong (P4's y one tenth of the span off) is said at once.
  await page.locator('#p3-y').fill('10.8');
  await page.locator('#axes-note', { hasText: 'they fit no one map' }).waitFor();
  assert.deepStrictEqual(errors, []);
});

// The command's text of one series of a chart, as its worker threads make it.
function commandCsv(file, color) {
  const task = { kind: 'trace', image: file, options: { color }, sort: null, format: 'csv' };
  return runTask(task).then((answer) => (answer.ok ? answer.text : `failed: ${answer.message}`));
}

const turnedCharts = ['mpl-bmh-markers-line-turn.png', 'r-base-markers-line-turn.png'];

test('a turned chart is read upright on the page, as by the command: same CSV', async (t) => {
  const { page, errors } = await openPage(t);
  for (const name of turnedCharts) {
    const file = path.join(renderers, name);
    await openChart(page, file);
    assert.strictEqual(await page.evaluate(() => document.body.dataset.axes), 'read by points');
    assert.match(await page.textContent('#axes-note'), /^Both axes calibrated by 4 points, within/);
    const series = await page.evaluate(() =>
      window.plotsift.document.series.map((s, i) => ({
        color: s.color,
        csv: window.plotsift.seriesText(i, 'csv'),
      })),
    );
    assert.ok(series.length >= 2, name);
    for (const { color, csv } of series) {
      assert.strictEqual(csv, await commandCsv(file, color), `${name} ${color}`);
    }
  }
  assert.deepStrictEqual(errors, []);
});
