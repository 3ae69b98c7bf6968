'use strict';

// The decimal point of a small tick label, which the OCR loses (2.5 read 25): at a few
// pixels of font height the point is a pixel or two on the baseline, faint after
// scaling. Across a label box, each column is blank, low (its ink only in the bottom
// third, where a point sits) or part of a glyph (ink in the upper half); glyphs are the
// runs of glyph columns. A point is a run of low columns no wider than a third of the
// height, apart from the ink beside it, with glyphs on both sides. Where the OCR read only digits
// and the glyphs on either side of the point account for them one a glyph, the point
// goes back between them; anything else leaves the text as read.
const { textDarkness } = require('./ink');

// A quarter of the label's darkest ink: the faint anti-aliased rims of small glyphs join
// them (a stroke split over two pixels keeps half its darkness in each), and a point's
// pixel, about as dark as a stroke's, counts; the page's grain stays out.
const inkShare = 0.25;

// Each column of the box: its inked rows and its kind, 'blank', 'low', 'middle' (a minus
// sign's rows) or 'glyph'.
function columnsOf(image, background, box) {
  const w = box.x1 - box.x0 + 1;
  const h = box.y1 - box.y0 + 1;
  const darkness = (x, y) => textDarkness(image, background, box.x0 + x, box.y0 + y);
  let darkest = 0;
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) darkest = Math.max(darkest, darkness(x, y));
  const inked = (x, y) => darkness(x, y) >= Math.max(1, inkShare * darkest);
  const bottomThird = h - Math.max(1, h / 3);
  return Array.from({ length: w }, (_, x) => {
    const rows = [];
    for (let y = 0; y < h; y++) if (inked(x, y)) rows.push(y);
    const top = rows.length ? rows[0] : -1;
    const kind = top < 0 ? 'blank' : top >= bottomThird ? 'low' : top < h / 2 ? 'glyph' : 'middle';
    return { rows, kind };
  });
}

// Runs of equal kinds: [{ kind, from, to }].
function runsOf(kinds) {
  const runs = [];
  kinds.forEach((kind, x) => {
    const last = runs[runs.length - 1];
    if (last && last.kind === kind) last.to = x;
    else runs.push({ kind, from: x, to: x });
  });
  return runs;
}

// The text with its decimal point put back, or the text as read.
function withDecimalPoint(image, background, box, text) {
  const digits = /^([-−]?)(\d{2,})$/.exec(text.trim());
  if (!digits) return text;
  const columns = columnsOf(image, background, box);
  const runs = runsOf(columns.map((c) => c.kind));
  const height = box.y1 - box.y0 + 1;
  // A point stands apart: the columns beside it have no ink in its rows (the foot of a 1,
  // low as well, runs on into the stem).
  const apart = (run) => {
    const rows = new Set(columns.slice(run.from, run.to + 1).flatMap((c) => c.rows));
    const clear = (x) => !columns[x] || columns[x].rows.every((y) => !rows.has(y));
    return clear(run.from - 1) && clear(run.to + 1);
  };
  const points = runs.filter(
    (r) => r.kind === 'low' && r.to - r.from + 1 <= Math.max(1, height / 3) && apart(r),
  );
  if (points.length !== 1) return text;
  const [point] = points;
  const glyphs = runs.filter((r) => r.kind === 'glyph');
  const before = glyphs.filter((g) => g.to < point.from).length;
  const after = glyphs.filter((g) => g.from > point.to).length;
  if (before === 0 || after === 0 || before + after !== digits[2].length) return text;
  return `${digits[1]}${digits[2].slice(0, before)}.${digits[2].slice(before)}`;
}

module.exports = { withDecimalPoint };
