'use strict';

// Rectangles whose pixels a selection leaves out (a legend, a label, a second series
// crossing the first): [[x0, y0, x1, y1], ...] in pixels, corners included, as a region.
// The native selection leaves them out (src/raster/excluded_spans.h), in the row-major
// order of the pixels that remain.
const { checkRegion, describe, optionError } = require('../options');

const maxExcluded = 1000;

// A list of rectangles given as the option `option` (exclude, or the pen's include).
function checkRectangles(list, option) {
  if (list === undefined || list === null) return [];
  if (!Array.isArray(list) || list.length > maxExcluded) {
    throw optionError(
      TypeError,
      option,
      `must be a list of at most ${maxExcluded} [x0, y0, x1, y1] rectangles; got ${describe(list)}`,
    );
  }
  return list.map((rect) => {
    try {
      return checkRegion(rect);
    } catch (error) {
      error.message = `${option}${error.message.slice('region'.length)}`;
      error.option = option;
      throw error;
    }
  });
}

function checkExclude(exclude) {
  return checkRectangles(exclude, 'exclude');
}

module.exports = { checkExclude, checkRectangles };
