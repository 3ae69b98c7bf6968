'use strict';

// One series of a decoded image to points, exactly as `plotsift trace` does it for a
// file (the same selection, exclusions, trace, axis mapping and point order).
const { checkDigitizeOptions, digitizeDecoded } = require('../digitize');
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
  const sort = checkSort(options.sort, options.mode);
  const { x, y, pixelX, pixelY, selected } = digitizeDecoded(image, checked);
  return { ...orderPoints({ x, y, pixelX, pixelY }, sort), selected, sort };
}

module.exports = { traceImage };
