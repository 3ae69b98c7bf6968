'use strict';

// One series of a decoded image to points, as digitize does it for a file: select the
// colour's pixels (less the excluded rectangles), trace them, map to data values and
// put them in the order the trace command prints.
const { pixelsOfColor } = require('../pixels');
const { checkDigitizeOptions } = require('../digitize');
const { extractChecked } = require('../extract');
const { checkExclude, excludePixels } = require('../exclude');
const { orderPoints, defaultSort, sortKeys } = require('../order');

function checkSort(sort, mode) {
  if (sort === undefined) return defaultSort(mode);
  if (!sortKeys.includes(sort)) {
    throw Object.assign(new TypeError(`sort must be one of ${sortKeys.join(', ')}; got ${sort}`), {
      option: 'sort',
    });
  }
  return sort;
}

function traceImage(image, options) {
  const checked = checkDigitizeOptions(options);
  const exclude = checkExclude(options.exclude);
  const sort = checkSort(options.sort, options.mode);
  const pixels = excludePixels(pixelsOfColor(image, checked.selection), exclude);
  const found = extractChecked(pixels, checked.extraction);
  const points = {
    x: Float64Array.from(found.x, checked.axes.mapX),
    y: Float64Array.from(found.y, checked.axes.mapY),
    pixelX: found.x,
    pixelY: found.y,
  };
  return { ...orderPoints(points, sort), selected: pixels.xs.length, sort };
}

module.exports = { traceImage };
