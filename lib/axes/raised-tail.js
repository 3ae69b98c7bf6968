'use strict';

// Splits a label box into its base and a raised tail: the exponent of 10⁴ or 1.5×10⁻³,
// set smaller and above the baseline. The OCR reads a superscript as a digit on the line
// ("104"), so the tail is cut off and read on its own. A tail is the run of ink columns
// at the right end whose lowest ink stays clear of the baseline by a quarter of the label's
// height, and at least a fifth of that height wide; a minus or times sign inside the label
// is no tail, as glyphs on the baseline follow it.
const { textDarkness } = require('./ink');

function lowestInk(image, background, box, x) {
  for (let y = box.y1; y >= box.y0; --y) {
    if (textDarkness(image, background, x, y) >= 80) return y;
  }
  return -1;
}

function splitRaisedTail(image, background, box) {
  const height = box.y1 - box.y0 + 1;
  const lows = [];
  for (let x = box.x0; x <= box.x1; ++x) lows.push(lowestInk(image, background, box, x));
  const baseline = Math.max(...lows);
  const clear = baseline - 0.25 * height;
  let start = lows.length;
  while (start > 0 && (lows[start - 1] < 0 || lows[start - 1] <= clear)) --start;
  while (start < lows.length && lows[start] < 0) ++start;
  const tailWidth = lows.length - start;
  if (start === 0 || tailWidth < 0.2 * height) return { base: box, exponent: null };
  let baseEnd = start - 1;
  while (baseEnd > 0 && lows[baseEnd] < 0) --baseEnd;
  const tail = { x0: box.x0 + start, y0: box.y0, x1: box.x1, y1: box.y1 };
  tail.y1 = Math.max(...lows.slice(start).filter((v) => v >= 0));
  return { base: { ...box, x1: box.x0 + baseEnd }, exponent: tail };
}

module.exports = { splitRaisedTail };
