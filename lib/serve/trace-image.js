'use strict';

// One series of a decoded image to points, exactly as `plotsift trace` does it for a
// file (the same selection, exclusions, trace, axis mapping and point order).
const { checkDigitizeOptions, digitizeDecoded } = require('../digitize');
const { orderPoints, defaultSort, sortKeys } = require('../output/order');
const { optionError } = require('../options');
function checkSort(sort, mode) {
  if (sort === undefined) return defaultSort(mode);
  if (!sortKeys.includes(sort)) {
    throw optionError(TypeError, 'sort', `must be one of ${sortKeys.join(', ')}; got ${sort}`);
  }
  return sort;
}

// Without a tolerance the pixels come from the analysis' colour model; the page cannot
// work those out itself, so they come back as pixel indices (y * width + x, 32 bits
// each, base64) for its preview, with an id: a page that already holds the mask of
// that id (sent as maskId) gets only the id. The memo of the image keeps its layout,
// its last mask and that mask's text between traces.
function automaticMask(image, memo, held) {
  if (memo.maskText?.mask !== memo.mask.mask) {
    const { xs, ys } = memo.mask.mask.pixels;
    const indices = Uint32Array.from(xs, (x, i) => ys[i] * image.width + x);
    const id = (memo.maskText?.id ?? 0) + 1;
    memo.maskText = {
      mask: memo.mask.mask,
      id,
      text: Buffer.from(indices.buffer).toString('base64'),
    };
  }
  const { id, text } = memo.maskText;
  return held === id ? { maskId: id } : { maskId: id, mask: text };
}

// memo: an object kept with the image for as long as the server keeps the image.
function traceImage(image, { maskId, ...options }, memo) {
  const checked = checkDigitizeOptions(options);
  const sort = checkSort(options.sort, options.mode);
  const { x, y, pixelX, pixelY, selected } = digitizeDecoded(image, checked, memo);
  const automatic = checked.selection.tolerance === null;
  return {
    ...orderPoints({ x, y, pixelX, pixelY }, sort),
    selected,
    sort,
    ...(automatic ? automaticMask(image, memo, maskId) : {}),
  };
}

module.exports = { traceImage };
