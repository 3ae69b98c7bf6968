'use strict';

// The page says why a series has no points, and its eyedropper takes the series' ink
// even from the anti-aliased rim of a marker.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { openPage, screenOf } = require('./browser');

const chart = path.join(__dirname, '..', '..', 'samples', 'published', 'gp-linespoints.png');

async function openChart(page) {
  await page.setInputFiles('#open-file', chart);
  await page.waitForFunction(() => document.body.dataset.analyze === '2 series');
  await page.waitForFunction(() => document.body.dataset.axes === 'read x y');
  await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
}

const setColor = (page, color) =>
  page.evaluate((c) => {
    const input = document.querySelector('#color');
    input.value = c;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }, color);

// Each empty result: how it is made, and what the status line must say.
const empties = [
  [
    'a colour the chart does not have',
    (page) => setColor(page, '#00ffff'),
    /no pixel has the colour #00ffff; pick the series with the eyedropper/,
  ],
  [
    'an exclusion over the whole chart',
    async (page) => {
      await page.locator('#view').focus();
      await page.keyboard.press('x');
      const [x0, y0] = await screenOf(page, 0, 0);
      const [x1, y1] = await screenOf(page, 639, 479);
      await page.mouse.move(x0, y0);
      await page.mouse.down();
      await page.mouse.move(x1, y1, { steps: 3 });
      await page.mouse.up();
    },
    /outside the 1 excluded rectangle\(s\); clear them \(Shift\+R\)/,
  ],
];

// Each case on a page of its own: a second opening of the same chart would find the
// first one's axes and analysis already read, and its late answers overwrite the line.
test('an empty result says why and what to try', async (t) => {
  for (const [label, make, says] of empties) {
    const { page, errors } = await openPage(t);
    await openChart(page);
    await make(page);
    await page.waitForFunction(
      () => !window.plotsift.tracing && window.plotsift.points()?.length === 0,
    );
    assert.match(await page.textContent('#status'), says, label);
    assert.deepStrictEqual(errors, [], label);
  }
});

test('the eyedropper on a marker rim takes the series colour, not the blend', async (t) => {
  const { page, errors } = await openPage(t);
  await openChart(page);
  const { color } = await page.evaluate(() => window.plotsift.series);
  // A rim pixel of the series' first marker: part ink, part background.
  const rim = await page.evaluate(() => {
    const app = window.plotsift;
    const { width, data } = app.image;
    const [cx, cy] = app.points()[0].map(Math.round);
    const ink = [1, 3, 5].map((i) => parseInt(app.series.color.slice(i, i + 2), 16));
    for (let r = 1; r < 8; r++) {
      for (let dx = -r; dx <= r; dx++) {
        const [x, y] = [cx + dx, cy + r];
        const at = (y * width + x) * 4;
        const rgb = [data[at], data[at + 1], data[at + 2]];
        const off = Math.hypot(...rgb.map((v, i) => v - ink[i]));
        const white = Math.hypot(...rgb.map((v) => 255 - v));
        if (off > 60 && white > 60) return { at: [x, y], rgb };
      }
    }
    return null;
  });
  assert.ok(rim, 'the marker has an anti-aliased rim');
  await page.locator('#view').focus();
  await page.keyboard.press('i');
  await page.mouse.click(...(await screenOf(page, ...rim.at)));
  await page.waitForFunction(() =>
    window.plotsift.store.history.labels.at(-1).includes('colour picked'),
  );
  assert.strictEqual(
    await page.evaluate(() => window.plotsift.series.color),
    color,
    JSON.stringify(rim),
  );
  assert.deepStrictEqual(errors, []);
});
