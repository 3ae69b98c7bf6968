'use strict';

// The decimal point of a small label put back where the OCR lost it (2.5 read 25): glyphs
// drawn as blocks of ink, a point as a pixel on the baseline apart from them.
const test = require('node:test');
const assert = require('node:assert');
const { withDecimalPoint } = require('../../lib/axes/decimal-point');

const height = 7;

// A label drawn from a pattern, one character a column: '#' a glyph column (ink on every
// row), 'c' the round side of a glyph (every row but the bottom one), '.' a point (ink on
// the bottom row), '_' a foot (the bottom row, touching what is beside it), '-' a minus
// (a row below the middle, as fonts set it), ' ' blank.
function label(pattern) {
  const width = pattern.length;
  const data = new Uint8Array(width * height * 4).fill(255);
  const ink = (x, y) => data.fill(0, (y * width + x) * 4, (y * width + x) * 4 + 3);
  [...pattern].forEach((c, x) => {
    if (c === '#') for (let y = 0; y < height; y++) ink(x, y);
    if (c === 'c') for (let y = 0; y < height - 1; y++) ink(x, y);
    if (c === '.' || c === '_') ink(x, height - 1);
    if (c === '-') ink(x, 4);
  });
  return { image: { width, height, data }, box: { x0: 0, y0: 0, x1: width - 1, y1: height - 1 } };
}

// [what, pattern, text as read, text with its point]
const cases = [
  ['a point between two glyphs', '## . ##', '25', '2.5'],
  ['a point beside the round side of the glyph after it', '## .c#', '25', '2.5'],
  ['a stroke on the baseline beside a glyph is no point', '## .##', '25', '25'],
  ['a point after the first of three glyphs', '## . ## ##', '250', '2.50'],
  ['a minus sign before the digits', '-- ## . ##', '-25', '-2.5'],
  ['no point drawn', '## ##', '25', '25'],
  ["a 1's foot runs into its stem", '_#_ ##', '10', '10'],
  ['glyphs that do not account for the digits', '## . ## ##', '25', '25'],
  ['text that is no plain number', '## . ##', '2x', '2x'],
  ['a point before every glyph is no decimal point', '. ## ##', '25', '25'],
];

for (const [what, pattern, read, want] of cases) {
  test(`${what}: "${read}" stays "${want}"`, () => {
    const { image, box } = label(pattern);
    assert.strictEqual(withDecimalPoint(image, 255, box, read), want);
  });
}
