'use strict';

// Glyphs to words and lines of text, by position alone (producers split and join
// text runs as they please: one run per label, or one run holding an axis's labels
// with wide spacing, or one run per glyph).
//
// In:  glyphs as pdf-drawing.js gives them (page points, y downward).
// Out: words(glyphs) -> [{ text, size (em, page points), angle (degrees, 0 for text
//      read left to right, 90 for text read bottom to top), box [x0, y0, x1, y1],
//      start, end (along the baseline), base (across it), cx, cy (centre of the box) }];
//      lines(words) -> the same records for runs of words one line apart.
// Cost: n log n in the glyphs.

// Glyphs closer than this along the baseline belong to one word: kerning stays well
// under it, the narrowest space of common fonts (0.25 em) is above it.
const wordGap = 0.15;
// Glyphs whose baselines differ by less than this share a line (a superscript sits at
// least a third of an em higher).
const baselineTolerance = 0.2;
// The part of the em above the baseline that digits and capitals fill.
const capHeight = 0.72;

function orientationOf(g) {
  const size = Math.hypot(g.ux, g.uy);
  // Reading direction: the up vector turned a quarter clockwise (y grows downward).
  const bx = -g.uy / size;
  const by = g.ux / size;
  return { size, bx, by, angle: Math.round((Math.atan2(-by, bx) * 180) / Math.PI) };
}

function placed(g) {
  const o = orientationOf(g);
  const start = g.x * o.bx + g.y * o.by;
  const length = g.dx * o.bx + g.dy * o.by;
  return { g, ...o, start, end: start + Math.max(length, 0), base: g.y * o.bx - g.x * o.by };
}

function boxOfRun(run) {
  const xs = [];
  const ys = [];
  for (const p of run) {
    const { g } = p;
    const upX = g.ux * capHeight;
    const upY = g.uy * capHeight;
    xs.push(g.x, g.x + g.dx, g.x + upX, g.x + g.dx + upX);
    ys.push(g.y, g.y + g.dy, g.y + upY, g.y + g.dy + upY);
  }
  return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
}

function record(run, joiner) {
  const first = run[0];
  const box = boxOfRun(run);
  const size = Math.max(...run.map((p) => p.size));
  return {
    text: run.map((p) => p.g.text).join(joiner),
    size,
    angle: first.angle,
    box,
    start: first.start,
    end: run[run.length - 1].end,
    base: first.base,
    cx: (box[0] + box[2]) / 2,
    cy: (box[1] + box[3]) / 2,
  };
}

// Items in rows of one orientation and baseline, each row in reading order.
function rows(items, toleranceOf) {
  const sorted = [...items].sort((a, b) => a.angle - b.angle || a.base - b.base);
  const out = [];
  let row = [];
  for (const item of sorted) {
    const last = row[row.length - 1];
    if (last && (item.angle !== last.angle || item.base - last.base > toleranceOf(last))) {
      out.push(row);
      row = [];
    }
    row.push(item);
  }
  if (row.length) out.push(row);
  return out.map((r) => r.sort((a, b) => a.start - b.start));
}

function splitRow(row, gapOf, make) {
  const out = [];
  let run = [];
  for (const item of row) {
    const last = run[run.length - 1];
    if (last && item.start - last.end > gapOf(last, item)) {
      out.push(make(run));
      run = [];
    }
    run.push(item);
  }
  if (run.length) out.push(make(run));
  return out;
}

function words(glyphs) {
  const items = glyphs.filter((g) => !g.invisible && Math.hypot(g.ux, g.uy) > 0).map(placed);
  const byRow = rows(items, (p) => baselineTolerance * p.size);
  return byRow.flatMap((row) =>
    splitRow(
      row,
      (a, b) => wordGap * Math.max(a.size, b.size),
      (run) => record(run, ''),
    ),
  );
}

// Words of one line: a gap of up to an em and a half is a space between words.
function lines(wordList) {
  const items = wordList.map((w) => ({ ...w, g: w }));
  return rows(items, (w) => baselineTolerance * w.size).flatMap((row) =>
    splitRow(
      row,
      (a, b) => 1.5 * Math.max(a.size, b.size),
      (run) => lineOf(run.map(({ g }) => g)),
    ),
  );
}

function lineOf(run) {
  const box = [
    Math.min(...run.map((w) => w.box[0])),
    Math.min(...run.map((w) => w.box[1])),
    Math.max(...run.map((w) => w.box[2])),
    Math.max(...run.map((w) => w.box[3])),
  ];
  return {
    ...run[0],
    text: run.map((w) => w.text).join(' '),
    end: run[run.length - 1].end,
    box,
    cx: (box[0] + box[2]) / 2,
    cy: (box[1] + box[3]) / 2,
    words: run,
  };
}

module.exports = { words, lines, capHeight };
