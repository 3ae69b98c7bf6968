'use strict';

// The evidence on the page: a whisker end or a box edge, drawn over the chart, dragged by
// hand along its axis; the exported CSV changes in that one cell, by what the drag moved
// through the page's axes, and undo gives back the CSV as read. The saved project keeps
// the moved value, and the command replays it to the page's CSV.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { openPage, openChart, screenOf } = require('./browser');
const { replayShownSeries } = require('./replay');

const evidence = path.join(__dirname, '..', '..', 'samples', 'evidence');

// chart, the colour given (null: the analysis's), the column dragged, the row (point or
// box), pixels moved along the axis the value is read on (up or left < 0). The boxes' outline is black; the analysis finds
// only the orange medians.
const drags = [
  ['mpl-eb-caps.png', null, 'upper', 2, -12],
  ['mpl-eb-asym.png', null, 'lower', 1, 9],
  ['mpl-box.png', '#000000', 'q1', 1, 7],
  ['mpl-box.png', '#000000', 'max', 3, -10],
  ['mpl-barh-eb.png', null, 'right', 0, 15],
];

async function exportedCsv(page) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('e')]);
  return fs.readFileSync(await file.path(), 'utf8');
}

const rowsOf = (csv) =>
  csv
    .trim()
    .split('\n')
    .map((line) => line.split(','));

// The canvas pixel under screen point (sx, sy) of the page, as [r, g, b].
function canvasPixel(page, [sx, sy]) {
  return page.evaluate(
    ([x, y]) => {
      const canvas = document.querySelector('#view');
      const box = canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const at = [(x - box.left) * ratio, (y - box.top) * ratio].map(Math.round);
      return Array.from(
        canvas
          .getContext('2d')
          .getImageData(...at, 1, 1)
          .data.slice(0, 3),
      );
    },
    [sx, sy],
  );
}

// The chart open with its series traced (the colour given, or the analysis's).
async function openTraced(t, chart, color) {
  const opened = await openPage(t);
  await openChart(opened.page, path.join(evidence, chart));
  if (color) {
    await opened.page.fill('#color', color);
    await opened.page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points());
  }
  await opened.page.locator('#view').focus();
  return opened;
}

// The handle of `field` on row `row` dragged with the mouse by `moved` pixels along its
// axis: { handle, along, to, end }, `to` in image pixels, `end` on screen.
async function dragHandle(page, field, row, moved) {
  const handle = await page.evaluate(
    ([f, i]) => window.plotsift.evidenceHandles().find((h) => h.field === f && h.index === i),
    [field, row],
  );
  assert.ok(handle, `a ${field} handle on row ${row + 1}`);
  const [hx, hy] = handle.at;
  const along = handle.axis === 'y' ? 1 : 0;
  const to = along ? [hx, hy + moved] : [hx + moved, hy];
  const end = await screenOf(page, ...to);
  await page.mouse.move(...(await screenOf(page, hx, hy)));
  await page.mouse.down();
  await page.mouse.move(...end, { steps: 5 });
  await page.mouse.up();
  return { handle, along, to, end };
}

for (const [chart, color, field, row, moved] of drags) {
  test(`dragging the ${field} of ${chart} row ${row + 1} changes that value alone`, async (t) => {
    const { page, errors } = await openTraced(t, chart, color);
    const before = await exportedCsv(page);
    const { handle, along, to, end } = await dragHandle(page, field, row, moved);
    const after = await exportedCsv(page);

    // The handle is drawn where it was dropped.
    const [r, g, b] = await canvasPixel(page, end);
    assert.ok(r > 150 && g < 80 && b > 70, `evidence colour at the drop, got ${[r, g, b]}`);

    const [header, ...rowsBefore] = rowsOf(before);
    const [headerAfter, ...rowsAfter] = rowsOf(after);
    assert.deepStrictEqual(headerAfter, header);
    const column = header.indexOf(field);
    assert.ok(column >= 0, `${field} among ${header}`);
    const expected = await page.evaluate(
      ([axis, from, to]) => window.plotsift.map[axis](to) - window.plotsift.map[axis](from),
      [handle.axis, handle.at[along], to[along]],
    );
    const perPixel = Math.abs(expected / moved);
    const change = Number(rowsAfter[row][column]) - Number(rowsBefore[row][column]);
    // The drop lands within a tenth of a pixel of the place aimed at.
    assert.ok(
      Math.abs(change - expected) <= 0.1 * perPixel,
      `${field} moved by ${change}, the drag implies ${expected}`,
    );
    rowsAfter[row][column] = rowsBefore[row][column];
    assert.deepStrictEqual(rowsAfter, rowsBefore, 'no other value changed');

    await page.keyboard.press('Control+z');
    assert.strictEqual(await exportedCsv(page), before, 'undo gives back the CSV as read');
    assert.deepStrictEqual(errors, []);
  });
}

// chart, colour, field, row, pixels moved: whisker ends along y and along x, a box edge
// (the boxes stand on categories the command reads again).
const replays = [
  ['mpl-eb-caps.png', null, 'upper', 2, -12],
  ['mpl-eb-xerr.png', null, 'left', 3, -9],
  ['mpl-box.png', '#000000', 'q3', 2, 8],
];

for (const [chart, color, field, row, moved] of replays) {
  test(`a moved ${field} of ${chart} is saved and replayed by the command`, async (t) => {
    const { page, errors } = await openTraced(t, chart, color);
    const before = await exportedCsv(page);
    await dragHandle(page, field, row, moved);
    const file = path.join(evidence, chart);
    const { csv, saved, replayed } = await replayShownSeries(page, file, 'evidence');
    assert.notStrictEqual(csv, before, 'the drag changed the CSV');
    assert.deepStrictEqual(Object.keys(saved.evidence), [`${field}:${row}`]);
    assert.strictEqual(replayed.status, 0, replayed.stderr);
    assert.strictEqual(replayed.stdout, csv);
    assert.deepStrictEqual(errors, []);
  });
}
