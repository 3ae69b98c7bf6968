'use strict';

// Splits a label box into its base and a raised tail: the exponent of 10⁴ or 1.5×10⁻³,
// set smaller and above the baseline. The OCR reads a superscript as a digit on the line
// ("104"), so the tail is cut off and read on its own. A tail is the run of ink columns
// at the right end whose lowest ink stays clear of the baseline by a quarter of the label's
// height, at least a quarter of that height wide and set apart by a blank column; a minus
// or times sign inside the label is no tail, as glyphs on the baseline follow it.
const { largest, smallest } = require('../numbers');
const { textDarkness } = require('./ink');

// The lowest and highest inked rows of a column of the box, or -1 for a blank column.
function inkRows(image, background, box, x) {
  const rows = [];
  for (let y = box.y0; y <= box.y1; ++y) {
    if (textDarkness(image, background, x, y) >= 80) rows.push(y);
  }
  return rows.length ? { low: rows[rows.length - 1], high: rows[0] } : { low: -1, high: -1 };
}

function splitRaisedTail(image, background, box) {
  const height = box.y1 - box.y0 + 1;
  const columns = [];
  for (let x = box.x0; x <= box.x1; ++x) columns.push(inkRows(image, background, box, x));
  const lows = columns.map((c) => c.low);
  const baseline = largest(lows);
  const clear = baseline - 0.25 * height;
  let start = lows.length;
  while (start > 0 && (lows[start - 1] < 0 || lows[start - 1] <= clear)) --start;
  while (start < lows.length && lows[start] < 0) ++start;
  const tailWidth = lows.length - start;
  // The exponent is a glyph of its own, after a blank column or reaching above the base:
  // the bar of a 4 or a 7 that reaches past the stem is raised too, but joined to it and
  // no higher than it.
  const separate = start > 0 && lows[start - 1] < 0;
  const top = (from, to) =>
    smallest(
      columns
        .slice(from, to)
        .filter((c) => c.high >= 0)
        .map((c) => c.high),
    );
  const above = start > 0 && top(start) < top(0, start) - Math.max(1, 0.1 * height);
  if (!(separate || above) || tailWidth < 0.25 * height) return { base: box, exponent: null };
  let baseEnd = start - 1;
  while (baseEnd > 0 && lows[baseEnd] < 0) --baseEnd;
  const tail = { x0: box.x0 + start, y0: box.y0, x1: box.x1, y1: box.y1 };
  tail.y1 = largest(lows.slice(start).filter((v) => v >= 0));
  return { base: { ...box, x1: box.x0 + baseEnd }, exponent: tail };
}

module.exports = { splitRaisedTail };
