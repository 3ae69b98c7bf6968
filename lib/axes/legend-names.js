'use strict';

// The names of the series as their legend writes them, read by the axes' OCR engine:
// each entry's text stands in its row of the legend, beside its swatch (after it, as
// most programs draw it, or before it, as gnuplot's key does). An entry whose row has
// no text on either side, or whose text is not read, keeps no name.
const { readTexts } = require('./label-reader');
const { textDarkness } = require('./ink');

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

// Two swatches on one row of the legend: their heights overlap (a pixel of slack for the
// anti-aliased edge).
const sameRow = (a, b) => a[1] <= b[3] + 1 && b[1] <= a[3] + 1;
const area = ([x0, y0, x1, y1]) => (x1 - x0 + 1) * (y1 - y0 + 1);

// A swatch is drawn at full size (a handle's length of line, a marker, a patch); a blob of
// the colour a tenth the size of another on its row, beside it, is that colour's fringe
// on the other entry's glyphs.
const fringeShare = 0.1;

// The series that have an entry of their own in the legend.
function legendSeries(series) {
  const entries = series.filter((s) => s.legend);
  return entries.filter(
    (e) =>
      !entries.some(
        (other) =>
          other !== e &&
          sameRow(other.legend.swatch, e.legend.swatch) &&
          area(e.legend.swatch) < fringeShare * area(other.legend.swatch),
      ),
  );
}

// The box of an entry's text: its row of the legend (half the spacing to the nearest row
// of other entries, either side of the swatch's middle), on the side of the swatch that
// has text, up to the next entry on its row.
function textBox(image, background, legend, entry, others) {
  const { swatch, label } = entry;
  const [sx0, , sx1] = swatch;
  const cy = label[1];
  const [lx0, ly0, lx1, ly1] = legend;
  const rows = others
    .filter((o) => !sameRow(o.swatch, swatch))
    .map((o) => Math.abs(o.label[1] - cy));
  const rowHalf = (rows.length ? Math.min(...rows) : ly1 - ly0) / 2 - 1;
  const along = others.filter((o) => sameRow(o.swatch, swatch));
  const after = Math.min(
    lx1 - frameInset,
    ...along.filter((o) => o.swatch[0] > sx1).map((o) => o.swatch[0] - 3),
  );
  const before = Math.max(
    lx0 + frameInset,
    ...along.filter((o) => o.swatch[2] < sx0).map((o) => o.swatch[2] + 3),
  );
  const y0 = Math.max(ly0, Math.round(cy - rowHalf));
  const y1 = Math.min(ly1, Math.round(cy + rowHalf));
  // Inside the legend's frame line and its anti-aliased edge.
  const sides = [
    { x0: label[0], y0, x1: after, y1 },
    { x0: before, y0, x1: sx0 - 3, y1 },
  ].filter((box) => box.x1 > box.x0 && box.y1 > box.y0);
  const inked = sides.map((box) => ({ box, dark: darkPixels(image, background, box) }));
  const best = inked.reduce((a, b) => (b.dark > a.dark ? b : a), { box: null, dark: 0 });
  return best.dark >= leastTextPixels ? best.box : null;
}

// analysis: what analyzeImage gives (legend box, series with their legend entries).
// Resolves to the series with `legend.text` where a name was read.
async function withLegendNames(image, analysis, backgroundRgb) {
  const legend = analysis.legend?.box;
  const entries = legendSeries(analysis.series);
  if (!legend || entries.length === 0) return analysis;
  const [r, g, b] = backgroundRgb;
  const background = (299 * r + 587 * g + 114 * b) / 1000;
  const boxes = entries.map((s) =>
    textBox(
      image,
      background,
      legend,
      s.legend,
      entries.filter((o) => o !== s).map((o) => o.legend),
    ),
  );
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

// The name of each colour in the layout's legend; entries: [{ color, legend }], legend the
// colour's entry as its mask finds it (null without one). A Map from the colour's hex text
// to its name, null where it has no entry or none was read.
async function legendNames(image, layout, entries) {
  if (!layout.legendBox) return new Map(entries.map((e) => [e.color, null]));
  const analysis = { legend: { box: layout.legendBox }, series: entries };
  const named = await withLegendNames(image, analysis, layout.backgroundRgb);
  return new Map(named.series.map((s) => [s.color, s.legend?.text ?? null]));
}

module.exports = { withLegendNames, legendNames, legendSeries };
