'use strict';

// Series colours as hex text: "#rrggbb", "rrggbb" or the short "#rgb", any letter case.
const { describe, optionError } = require('../options');

const longForm = /^#?([0-9a-f]{6})$/i;
const shortForm = /^#?([0-9a-f]{3})$/i;

function parseColor(color, name = 'color') {
  const text = typeof color === 'string' ? color.trim() : null;
  const long = text && longForm.exec(text);
  const short = text && shortForm.exec(text);
  const digits = long ? long[1] : short ? short[1].replace(/./g, '$&$&') : null;
  if (!digits) {
    throw optionError(
      TypeError,
      name,
      `must be a hex colour such as "#1f77b4" or "#f80"; got ${describe(color)}`,
    );
  }
  const value = parseInt(digits, 16);
  return { r: value >> 16, g: (value >> 8) & 255, b: value & 255 };
}

function toHex(r, g, b) {
  return `#${((r << 16) | (g << 8) | b).toString(16).padStart(6, '0')}`;
}

module.exports = { parseColor, toHex };
