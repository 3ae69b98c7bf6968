'use strict';

// A PDF paper on the page as a person opens it: its figures listed to pick from; each
// vector figure read exactly, marked so, its CSV the one `plotsift trace paper.pdf
// --page P --figure F` prints, byte for byte; a raster figure, dropped on the chart,
// opened as an image with the embedded image's own pixels.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { PNG } = require('pngjs');
const { openPage, bin } = require('./browser');

const papers = path.join(__dirname, '..', '..', 'samples', 'documents', 'papers');

function commandCsv(file, page, figure) {
  const args = [bin, 'trace', file, '--page', String(page), '--figure', String(figure)];
  return execFileSync(process.execPath, args, { encoding: 'utf8', stdio: 'pipe' });
}

const choices = (page) =>
  page.$$eval('#document-figures .figure-choice', (buttons) => buttons.map((b) => b.textContent));

test('every vector figure of a paper: picked, marked exact, its CSV the command’s', async (t) => {
  const { page, errors } = await openPage(t);
  const file = path.join(papers, 'short-paper.pdf');
  await page.setInputFiles('#open-file', file);
  await page.waitForSelector('#document-picker[open] #document-figures');
  const listed = await choices(page);
  const truth = JSON.parse(fs.readFileSync(path.join(papers, 'short-paper.json'), 'utf8'));
  const expected = truth.pages.flatMap((figures, i) =>
    figures.map(
      (f, j) =>
        `page ${i + 1}, figure ${j + 1} (${f.label}): vector, exact` +
        (f.panels > 1 ? `, ${f.panels} panels` : ''),
    ),
  );
  assert.deepStrictEqual(listed, expected);
  for (const text of listed) {
    const [, pageNumber, figure] = /^page (\d+), figure (\d+)/.exec(text).map(Number);
    await page.getByRole('button', { name: text }).click();
    await page.waitForSelector('#figure-exact');
    assert.strictEqual(await page.textContent('#figure-exact'), 'exact');
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('#figure-csv'),
    ]);
    const csv = fs.readFileSync(await download.path(), 'utf8');
    assert.strictEqual(csv, commandCsv(file, pageNumber, figure), text);
    // The table lists every point of the CSV (one row each, below its header).
    const rows = await page.$$eval('#figure-points tbody tr', (trs) => trs.length);
    assert.strictEqual(rows, csv.trim().split('\n').length - 1, text);
    await page.click('#back-to-figures');
  }
  assert.deepStrictEqual(errors, []);
});

function pixelsOf(png) {
  const { width, height, data } = PNG.sync.read(fs.readFileSync(png));
  return { width, height, data: Array.from(data) };
}

test('a raster figure dropped in a PDF opens as its embedded image and is analysed', async (t) => {
  const { page, errors } = await openPage(t);
  const bytes = fs.readFileSync(path.join(papers, 'raster-report.pdf')).toString('base64');
  await page.evaluate((text) => {
    const data = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const drop = new DataTransfer();
    drop.items.add(new File([data], 'raster-report.pdf', { type: 'application/pdf' }));
    document
      .querySelector('#viewport')
      .dispatchEvent(
        new DragEvent('drop', { dataTransfer: drop, bubbles: true, cancelable: true }),
      );
  }, bytes);
  await page.waitForSelector('#document-picker[open] #document-figures');
  const [raster] = await choices(page);
  assert.match(raster, /^page 2, figure 1 \(Figure 1\): raster 500 × 360$/);
  await page.getByRole('button', { name: raster }).click();
  await page.waitForFunction(
    () =>
      window.plotsift.image?.name === 'raster-report-page2-figure1.png' &&
      document.body.dataset.analyze?.endsWith('series'),
  );
  const shown = await page.evaluate(() => {
    const { width, height, data } = window.plotsift.image;
    return { width, height, data: Array.from(data), analyze: document.body.dataset.analyze };
  });
  assert.strictEqual(await page.isVisible('#document-picker'), false);
  const { analyze, ...pixels } = shown;
  assert.deepStrictEqual(pixels, pixelsOf(path.join(papers, 'raster-figure.png')));
  assert.strictEqual(analyze, '2 series');
  assert.deepStrictEqual(errors, []);
});

// The RGB distance from a series' colour of the ink nearest it within two points of each
// of its exact points, in the figure as the page draws it.
function inkNearPoints(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('#figure-drawing');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const reach = Math.ceil(2 * Number(canvas.dataset.scale));
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    return [...document.querySelectorAll('.figure-points .exact-point')].map((circle) => {
      const want = rgb(circle.dataset.color);
      const [x, y] = ['cx', 'cy'].map((key) =>
        Math.round(Number(circle.getAttribute(key)) * ratio),
      );
      let best = Infinity;
      for (let dy = -reach; dy <= reach; dy++) {
        for (let dx = -reach; dx <= reach; dx++) {
          const i = ((y + dy) * canvas.width + x + dx) * 4;
          if (x + dx < 0 || y + dy < 0 || x + dx >= canvas.width || i >= data.length) continue;
          best = Math.min(best, Math.hypot(...want.map((v, k) => v - data[i + k])));
        }
      }
      return best;
    });
  });
}

test('a vector figure is drawn as the paper draws it, each exact point on its ink', async (t) => {
  const { page, errors } = await openPage(t);
  const refused = [];
  page.on('console', (message) => message.type() === 'error' && refused.push(message.text()));
  await page.setInputFiles('#open-file', path.join(papers, 'short-paper.pdf'));
  await page.waitForSelector('#document-picker[open] #document-figures');
  for (const text of await choices(page)) {
    await page.getByRole('button', { name: text }).click();
    await page.waitForSelector('#figure-drawing');
    const near = await inkNearPoints(page);
    assert.ok(near.length > 5, text);
    // Anti-aliased edges blend the ink with the paper; a point off its mark finds paper.
    const off = near.filter((distance) => !(distance < 60));
    assert.deepStrictEqual(off, [], text);
    // PLOTSIFT_FIGURE_SCREENSHOT=docs/page-pdf-figure.png takes the README's picture.
    if (process.env.PLOTSIFT_FIGURE_SCREENSHOT && text.startsWith('page 3, figure 1')) {
      await page.locator('#document-picker').screenshot({
        path: process.env.PLOTSIFT_FIGURE_SCREENSHOT,
      });
    }
    await page.click('#back-to-figures');
  }
  assert.deepStrictEqual([...errors, ...refused], []);
});
