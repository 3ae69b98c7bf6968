'use strict';

// The names of the series as their legend writes them, read by the axes' OCR engine:
// each entry's text stands in its row of the legend, beside its swatch (after it, as
// most programs draw it, or before it, as gnuplot's key does). An entry whose row has
// no text on either side, or whose text is not read, keeps no name.
const { readTexts } = require('../axes/label-reader');
const { textDarkness } = require('../axes/ink');

// The legend box includes its frame: a line of up to two pixels and its blend.
const frameInset = 3;

// A row holds text when this many of its pixels are at least half dark: a couple of
// glyph strokes, more than the anti-aliased edge of a swatch.
const leastTextPixels = 12;

function darkPixels(image, background, box) {
  let count = 0;
  for (let y = box.y0; y <= box.y1; y++) {
    for (let x = box.x0; x <= box.x1; x++) {
      if (textDarkness(image, background, x, y) >= 128) count++;
    }
  }
  return count;
}

// The box of an entry's text: its row of the legend (half the spacing of the rows either
// side of the swatch's middle), on the side of the swatch that has text.
function textBox(image, background, legend, entry, rowHalf) {
  const [sx0] = entry.swatch;
  const cy = entry.label[1];
  const [lx0, ly0, lx1, ly1] = legend;
  const y0 = Math.max(ly0, Math.round(cy - rowHalf));
  const y1 = Math.min(ly1, Math.round(cy + rowHalf));
  // Inside the legend's frame line and its anti-aliased edge.
  const sides = [
    { x0: entry.label[0], y0, x1: lx1 - frameInset, y1 },
    { x0: lx0 + frameInset, y0, x1: sx0 - 3, y1 },
  ].filter((box) => box.x1 > box.x0);
  const inked = sides.map((box) => ({ box, dark: darkPixels(image, background, box) }));
  const best = inked.reduce((a, b) => (b.dark > a.dark ? b : a), { box: null, dark: 0 });
  return best.dark >= leastTextPixels ? best.box : null;
}

// analysis: what analyzeImage gives (legend box, series with their legend entries).
// Resolves to the series with `legend.text` where a name was read.
async function withLegendNames(image, analysis, backgroundRgb) {
  const legend = analysis.legend?.box;
  const entries = analysis.series.filter((s) => s.legend);
  if (!legend || entries.length === 0) return analysis;
  const [r, g, b] = backgroundRgb;
  const background = (299 * r + 587 * g + 114 * b) / 1000;
  const middles = entries.map((s) => s.legend.label[1]).sort((p, q) => p - q);
  const gaps = middles.slice(1).map((m, i) => m - middles[i]);
  const rowHalf = (gaps.length ? Math.min(...gaps) : legend[3] - legend[1]) / 2 - 1;
  const boxes = entries.map((s) => textBox(image, background, legend, s.legend, rowHalf));
  const found = boxes.filter(Boolean);
  const texts = found.length ? await readTexts(image, background, found) : [];
  const named = new Map();
  // What OCR makes of a stray edge (a frame bar, the tip of a line or of a + marker
  // beside the swatch) at either end is no part of the name.
  const clean = (text) => text.replace(/^[\s|_\-—+*•·.,:;=~]+|[\s|_\-—+*•·.,:;=~]+$/g, '');
  boxes.forEach((box, i) => box && named.set(entries[i], clean(texts[found.indexOf(box)])));
  const series = analysis.series.map((s) =>
    named.get(s) ? { ...s, legend: { ...s.legend, text: named.get(s) } } : s,
  );
  return { ...analysis, series };
}

module.exports = { withLegendNames };
