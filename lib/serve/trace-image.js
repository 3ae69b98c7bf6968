'use strict';

// One series of a decoded image to points, exactly as `plotsift trace` does it for a
// file (the same selection, exclusions, trace, axis mapping and point order).
const { checkDigitizeOptions, digitizeDecoded } = require('../digitize');
const { orderPoints, defaultSort, sortKeys } = require('../order');
const { parseColor } = require('../color');
const { findLayout } = require('../analysis/layout');
const { maskFor } = require('../analysis/auto-digitize');

function checkSort(sort, mode) {
  if (sort === undefined) return defaultSort(mode);
  if (!sortKeys.includes(sort)) {
    throw Object.assign(new TypeError(`sort must be one of ${sortKeys.join(', ')}; got ${sort}`), {
      option: 'sort',
    });
  }
  return sort;
}

// Without a tolerance the pixels come from the analysis' colour model; the page cannot
// work those out itself, so they come back as pixel indices (y * width + x, 32 bits
// each, base64) for its preview. The layout is the image's own and is kept with it.
function automaticMask(image, selection) {
  image.layout ??= findLayout(image);
  const { r, g, b } = parseColor(selection.color);
  const { xs, ys } = maskFor(image, image.layout, [r, g, b], selection).pixels;
  const indices = Uint32Array.from(xs, (x, i) => ys[i] * image.width + x);
  return Buffer.from(indices.buffer).toString('base64');
}

function traceImage(image, options) {
  const checked = checkDigitizeOptions(options);
  const sort = checkSort(options.sort, options.mode);
  const { x, y, pixelX, pixelY, selected } = digitizeDecoded(image, checked);
  const automatic = checked.selection.tolerance === null;
  return {
    ...orderPoints({ x, y, pixelX, pixelY }, sort),
    selected,
    sort,
    mask: automatic ? automaticMask(image, checked.selection) : undefined,
  };
}

module.exports = { traceImage };
