'use strict';

// Rectangles whose pixels a selection leaves out (a legend, a label, a second series
// crossing the first): [[x0, y0, x1, y1], ...] in pixels, corners included, as a region.
// Filtering keeps the row-major order of the pixels that remain.
const { checkRegion, describe, optionError } = require('../options');

const maxExcluded = 1000;

function checkExclude(exclude) {
  if (exclude === undefined || exclude === null) return [];
  if (!Array.isArray(exclude) || exclude.length > maxExcluded) {
    throw optionError(
      TypeError,
      'exclude',
      `must be a list of at most ${maxExcluded} [x0, y0, x1, y1] rectangles; got ${describe(exclude)}`,
    );
  }
  return exclude.map((rect) => {
    try {
      return checkRegion(rect);
    } catch (error) {
      error.message = `exclude${error.message.slice('region'.length)}`;
      error.option = 'exclude';
      throw error;
    }
  });
}

function excludePixels(pixels, rects) {
  if (rects.length === 0) return pixels;
  const keep = [];
  for (let i = 0; i < pixels.xs.length; i++) {
    const x = pixels.xs[i];
    const y = pixels.ys[i];
    if (!rects.some(([x0, y0, x1, y1]) => x >= x0 && x <= x1 && y >= y0 && y <= y1)) keep.push(i);
  }
  return {
    xs: Float64Array.from(keep, (i) => pixels.xs[i]),
    ys: Float64Array.from(keep, (i) => pixels.ys[i]),
  };
}

module.exports = { checkExclude, excludePixels };
