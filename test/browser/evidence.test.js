'use strict';

// The evidence on the page: a whisker end or a box edge, drawn over the chart, dragged by
// hand along its axis; the exported CSV changes in that one cell, by what the drag moved
// through the page's axes, and undo gives back the CSV as read.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { openPage, openChart, screenOf } = require('./browser');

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

for (const [chart, color, field, row, moved] of drags) {
  test(`dragging the ${field} of ${chart} row ${row + 1} changes that value alone`, async (t) => {
    const { page, errors } = await openPage(t);
    await openChart(page, path.join(evidence, chart));
    if (color) {
      await page.fill('#color', color);
      await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points());
    }
    await page.locator('#view').focus();
    const before = await exportedCsv(page);
    const handle = await page.evaluate(
      ([f, i]) => window.plotsift.evidenceHandles().find((h) => h.field === f && h.index === i),
      [field, row],
    );
    assert.ok(handle, `a ${field} handle on row ${row + 1}`);
    const [hx, hy] = handle.at;
    const along = handle.axis === 'y' ? 1 : 0;
    const to = along ? [hx, hy + moved] : [hx + moved, hy];
    const start = await screenOf(page, hx, hy);
    const end = await screenOf(page, ...to);
    await page.mouse.move(...start);
    await page.mouse.down();
    await page.mouse.move(...end, { steps: 5 });
    await page.mouse.up();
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
