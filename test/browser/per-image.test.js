'use strict';

// What belongs to one image stays with it: a second chart opened after a first gets its
// own axes, series, order and notes, and its numbers match its truth; and typing goes
// where the focus is, so a calibration can be done with the keyboard alone.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { openPage, openChart, screenOf } = require('./browser');

const published = path.join(__dirname, '..', '..', 'samples', 'published');
const truthOf = (name) => require(path.join(published, `${name}.json`));

// A published chart, opened and traced: the series note is written with the trace.
const openPublished = (page, file) => openChart(page, path.join(published, file));

// Every marker centre of a truth series is among the page's points: within 0.1 in x and
// 1 in y, about 5 pixels on gp-linespoints' axes, inside the marker.
async function assertMarkersFound(page, series) {
  await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  const rows = await page.evaluate(() => window.plotsift.rows());
  for (const { x, y } of series.points) {
    const near = rows.some(([rx, ry]) => Math.abs(rx - x) < 0.1 && Math.abs(ry - y) < 1);
    assert.ok(near, `no point near the marker at ${x}, ${y}`);
  }
}

// The page's value at each labelled tick of the truth, against the tick's own value.
function tickErrors(page, truth) {
  return page.evaluate((axes) => {
    const map = window.plotsift.map;
    return ['x', 'y'].flatMap((name) =>
      axes[name].ticks.map((tick) => [name, tick.value, map[name](tick.pixel)]),
    );
  }, truth.axes);
}

test('a second chart gets its own axes, series and order, not the first one', async (t) => {
  const { page, errors } = await openPage(t);
  await openPublished(page, 'mpl-markers-line.png');
  assert.strictEqual(await page.evaluate(() => document.body.dataset.axes), 'read x y');
  // A hand correction, another order and the magnifier on the first chart.
  await page.locator('#x1-value').fill('20');
  await page.selectOption('#sort', 'y');
  await page.mouse.move(...(await screenOf(page, 300, 200)));
  const firstNote = await page.textContent('#series-note');

  await openPublished(page, 'gp-linespoints.png');
  const truth = truthOf('gp-linespoints');
  assert.strictEqual(await page.evaluate(() => document.body.dataset.axes), 'read x y');
  const span = { x: 10, y: 70 };
  for (const [axis, value, found] of await tickErrors(page, truth)) {
    assert.ok(Math.abs(found - value) < span[axis] / 200, `${axis} tick ${value} read as ${found}`);
  }
  assert.match(await page.textContent('#axes-note'), /read from the image/);
  const series = await page.evaluate(() => window.plotsift.state.series);
  // The series of the second chart, in its colour as the analysis reads it.
  const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const distance = Math.hypot(
    ...rgb(series.color).map((v, i) => v - rgb(truth.series[0].color)[i]),
  );
  assert.ok(distance < 8, `series colour ${series.color}`);
  assert.notStrictEqual(series.sort, 'y');
  assert.notStrictEqual(await page.textContent('#series-note'), firstNote);
  assert.strictEqual(await page.isVisible('#magnifier'), false);
  // The second chart's points against its truth.
  await assertMarkersFound(page, truth.series[0]);
  assert.deepStrictEqual(errors, []);
});

test('calibration by keyboard alone: typed digits go into the value field', async (t) => {
  const { page, errors } = await openPage(t);
  await openPublished(page, 'gp-linespoints.png');
  const truth = truthOf('gp-linespoints');
  const [x, y] = [truth.axes.x, truth.axes.y];
  // Each mark: the key that places it, the tick it goes on and the value typed for it.
  const marks = [
    ['1', [x.ticks[0].pixel, truth.plotArea.y1], '0'],
    ['2', [x.ticks[5].pixel, truth.plotArea.y1], '10'],
    ['3', [truth.plotArea.x0, y.ticks[1].pixel], '10'],
    ['4', [truth.plotArea.x0, y.ticks[6].pixel], '60'],
  ];
  await page.locator('#view').focus();
  for (const [key, [px, py], value] of marks) {
    await page.keyboard.press(key);
    // The keyboard cursor starts at the image's centre; arrows move it pixel by pixel.
    const cursor = await page.evaluate(() => window.plotsift.keyboardCursor());
    const steps = [Math.round(px) - cursor[0], Math.round(py) - cursor[1]];
    for (const [step, keys] of [
      [steps[0], ['ArrowLeft', 'ArrowRight']],
      [steps[1], ['ArrowUp', 'ArrowDown']],
    ]) {
      const arrow = keys[step < 0 ? 0 : 1];
      for (let i = 0; i < Math.floor(Math.abs(step) / 10); i++)
        await page.keyboard.press(`Shift+${arrow}`);
      for (let i = 0; i < Math.abs(step) % 10; i++) await page.keyboard.press(arrow);
    }
    await page.keyboard.press('Enter');
    await page.keyboard.type(value);
    await page.keyboard.press('Enter');
  }
  const axes = await page.evaluate(() => window.plotsift.state.axes);
  assert.deepStrictEqual(
    [...axes.x, ...axes.y].map((mark) => mark.value),
    marks.map(([, , value]) => Number(value)),
  );
  await assertMarkersFound(page, truth.series[0]);
  assert.deepStrictEqual(errors, []);
});

test('after a calibration click the typed value goes into that mark, not to shortcuts', async (t) => {
  const { page, errors } = await openPage(t);
  await openPublished(page, 'gp-linespoints.png');
  const before = await page.evaluate(() => window.plotsift.state.axes.x);
  await page.click('[data-place="y0"]');
  await page.mouse.click(...(await screenOf(page, 77, 366)));
  await page.keyboard.type('15');
  assert.strictEqual(await page.inputValue('#y0-value'), '15');
  await page.waitForFunction(() => window.plotsift.state.axes.y[0].value === 15);
  assert.deepStrictEqual(await page.evaluate(() => window.plotsift.state.axes.x), before);
  assert.deepStrictEqual(errors, []);
});
