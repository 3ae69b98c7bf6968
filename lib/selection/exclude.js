'use strict';

// Rectangles whose pixels a selection leaves out (a legend, a label, a second series
// crossing the first): [[x0, y0, x1, y1], ...] in pixels, corners included, as a region.
// The native selection leaves them out (src/raster/excluded_spans.h), in the row-major
// order of the pixels that remain.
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

module.exports = { checkExclude };
