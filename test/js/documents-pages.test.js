'use strict';

// Figures found on the pages of whole documents (papers with vector figures among
// paragraphs and captions, a report with an embedded image, a scanned page): every
// figure, no false one, each of its kind, with its caption's label; and a raster
// figure read through the image pipeline at its own resolution, as its PNG original.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { readDocument, digitize } = require('../..');

const papers = path.join(__dirname, '..', '..', 'samples', 'documents', 'papers');
const documents = fs.readdirSync(papers).filter((f) => f.endsWith('.pdf'));

for (const name of documents) {
  test(`${name}: the figures on each page, and no others`, async () => {
    const truth = JSON.parse(fs.readFileSync(path.join(papers, name.replace(/\.pdf$/, '.json'))));
    const listing = await readDocument(path.join(papers, name));
    assert.strictEqual(listing.pageCount, truth.pages.length);
    const found = listing.pages.map((p) =>
      p.figures.map((f) => ({
        kind: f.kind,
        ...(f.kind === 'vector' ? { panels: f.panels } : {}),
        ...(f.label ? { label: f.label } : {}),
        ...(f.scanned ? { scanned: true } : {}),
      })),
    );
    assert.deepStrictEqual(found, truth.pages);
  });
}

test('a raster figure in a PDF gives the points its PNG original gives', async () => {
  const fromPdf = await digitize(path.join(papers, 'raster-report.pdf'), { page: 2, figure: 1 });
  const fromPng = await digitize(path.join(papers, 'raster-figure.png'));
  assert.strictEqual(fromPdf.document.kind, 'raster');
  assert.deepStrictEqual(fromPdf.document.image, { width: 500, height: 360 });
  const points = (r) => r.series.map((s) => [s.color, Array.from(s.x), Array.from(s.y)]);
  assert.deepStrictEqual(points(fromPdf), points(fromPng));
});

test('a scanned page: the chart is found in its pixels, and what is read of it is true', async () => {
  const truth = JSON.parse(fs.readFileSync(path.join(papers, '..', 'data.json'))).markers;
  const result = await digitize(path.join(papers, 'scanned-page.pdf'));
  const [x0, y0, x1, y1] = result.document.box;
  // The chart covers about a sixth of the page: the box holds it, not the whole page.
  assert.ok((x1 - x0) * (y1 - y0) < 0.3 * 596 * 842, `box ${result.document.box}`);
  assert.ok(result.series.length >= 1);
  for (const s of result.series) {
    for (let i = 0; i < s.x.length; i++) {
      // Within a hundredth of the axis spans (8 and 12) of a drawn point.
      const near = truth.some((t) =>
        t.x.some((x, k) => Math.abs(s.x[i] - x) < 0.08 && Math.abs(s.y[i] - t.y[k]) < 0.12),
      );
      assert.ok(near, `${s.color} point ${s.x[i]}, ${s.y[i]}`);
    }
  }
});

test('a scanned page reads both of its series', async () => {
  const result = await digitize(path.join(papers, 'scanned-page.pdf'));
  assert.deepStrictEqual(
    result.series.map((s) => s.x.length),
    [8, 8],
  );
});
