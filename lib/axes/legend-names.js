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

const sameBox = (a, b) => a.every((v, i) => v === b[i]);

// The series that have an entry of their own in the legend. A swatch two series claim
// (JPEG's noise lets one colour's model take the other's) names neither.
function legendSeries(series) {
  const entries = series.filter((s) => s.legend);
  return entries.filter(
    (e) =>
      !entries.some(
        (other) =>
          other !== e &&
          ((sameRow(other.legend.swatch, e.legend.swatch) &&
            area(e.legend.swatch) < fringeShare * area(other.legend.swatch)) ||
            sameBox(other.legend.swatch, e.legend.swatch)),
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
      // Every swatch spaces the rows, those that name no series too.
      analysis.series
        .filter((o) => o.legend && !sameBox(o.legend.swatch, s.legend.swatch))
        .map((o) => o.legend),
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

// A legend without a frame beside the plot area (ggplot2's and lattice's keys, entries
// outside the axes): text lines outside the plot area, each with a swatch of a series'
// colour just before it, within three of the line's heights (a key's width) and half a
// height above or below (a marker stands taller than the text).
const swatchReach = 3;
// A pixel is the swatch's where it lies this near the series colour (RGB distance): its
// anti-aliased edge and JPEG shades, not another series of the palette.
const swatchColour = 60;

// The swatch stays outside the plot area: right of it for a legend beside it, above it for
// one above.
function swatchBefore(image, frame, text, rgb) {
  const h = text.y1 - text.y0 + 1;
  const beside = text.x0 > frame.x1;
  const box = {
    x0: Math.max(beside ? frame.x1 + 1 : 0, text.x0 - swatchReach * h),
    y0: Math.max(0, Math.round(text.y0 - h / 2)),
    x1: text.x0 - 1,
    y1: Math.min(beside ? image.height - 1 : frame.y0 - 1, Math.round(text.y1 + h / 2)),
  };
  let found = null;
  let count = 0;
  for (let y = box.y0; y <= box.y1; y++) {
    for (let x = box.x0; x <= box.x1; x++) {
      const i = (y * image.width + x) * 4;
      const d = Math.hypot(
        image.data[i] - rgb[0],
        image.data[i + 1] - rgb[1],
        image.data[i + 2] - rgb[2],
      );
      if (d > swatchColour) continue;
      count++;
      found = found
        ? [
            Math.min(found[0], x),
            Math.min(found[1], y),
            Math.max(found[2], x),
            Math.max(found[3], y),
          ]
        : [x, y, x, y];
    }
  }
  return count >= Math.max(3, h / 2)
    ? { swatch: found, label: [text.x0, Math.round((text.y0 + text.y1) / 2)] }
    : null;
}

// The entries of such a legend for the inks ({ color, rgb }), and its box; null when no
// ink has one.
function outsideLegend(image, layout, inks) {
  const frame = layout.axes.frame;
  const texts = layout.axes.texts.filter((t) => t.x0 > frame.x1 || t.y1 < frame.y0);
  const taken = new Set();
  const entries = [];
  for (const ink of inks) {
    const options = texts
      .filter((t) => !taken.has(t))
      .map((t) => ({ t, entry: swatchBefore(image, frame, t, ink.rgb) }))
      .filter((o) => o.entry);
    if (!options.length) continue;
    const nearest = options.reduce((a, b) =>
      b.t.x0 - b.entry.swatch[2] < a.t.x0 - a.entry.swatch[2] ? b : a,
    );
    taken.add(nearest.t);
    entries.push({ color: ink.color, legend: nearest.entry, text: nearest.t });
  }
  if (!entries.length) return null;
  const box = entries.reduce(
    (b, { legend: { swatch }, text }) => [
      Math.min(b[0], swatch[0], text.x0),
      Math.min(b[1], swatch[1], text.y0),
      Math.max(b[2], swatch[2], text.x1),
      Math.max(b[3], swatch[3], text.y1),
    ],
    [Infinity, Infinity, -Infinity, -Infinity],
  );
  return { box, entries: entries.map(({ color, legend }) => ({ color, legend })) };
}

// The legend of a layout for the inks ({ color, rgb }): its box and each ink's entry
// ({ color, legend: { swatch, label } }); entryOf(ink) finds (or resolves to) an ink's
// entry in a framed legend (its mask's swatch). Without a frame, the entries beside the plot area; null
// when there is no legend.
async function legendOf(image, layout, inks, entryOf) {
  if (!layout.legendBox) return outsideLegend(image, layout, inks);
  const entries = await Promise.all(
    inks.map(async (ink) => ({ color: ink.color, legend: await entryOf(ink) })),
  );
  return { box: layout.legendBox, entries: entries.filter((e) => e.legend) };
}

// The name of each ink in the layout's legend: a Map from its hex text to its name, null
// where it has no entry or none was read.
async function legendNames(image, layout, inks, entryOf) {
  const legend = await legendOf(image, layout, inks, entryOf);
  if (!legend) return new Map(inks.map((ink) => [ink.color, null]));
  const analysis = { legend: { box: legend.box }, series: legend.entries };
  const named = await withLegendNames(image, analysis, layout.backgroundRgb);
  return new Map(named.series.map((s) => [s.color, s.legend?.text ?? null]));
}

module.exports = { withLegendNames, legendNames, legendSeries, legendOf };
