'use strict';

const addon = require('../addon');

// The chroma above which a pixel is colour, not grey: the layout's own rule, asked of the
// native layer once (on first use, so requiring this needs no native part).
let greyPixelChroma;

// How far a pixel stands out from the background luminance as text does, as the native layer
// measures it: darker than a light background, lighter than a dark one (dark_background's
// white labels); coloured pixels are never text.
function textDarkness(image, background, x, y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
  greyPixelChroma ??= addon.layoutRules.greyPixelChroma;
  const d = image.data;
  const i = (y * image.width + x) * 4;
  const chroma = Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]);
  if (chroma > greyPixelChroma || d[i + 3] === 0) return 0;
  const lum = (299 * d[i] + 587 * d[i + 1] + 114 * d[i + 2]) / 1000;
  const blended = (lum * d[i + 3] + background * (255 - d[i + 3])) / 255;
  const away = background >= 128 ? background - blended : blended - background;
  return Math.max(0, Math.min(255, away));
}

module.exports = { textDarkness };
