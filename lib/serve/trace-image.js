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
// that id (sent as maskId) gets only the id. Masks are kept by the image's session, so
// a mask's text is made once; ids count up over the server's life.
const maskTexts = new WeakMap();
let lastMaskId = 0;

function automaticMask(image, mask, held) {
  if (!maskTexts.has(mask)) {
    const { xs, ys } = mask.pixels;
    const indices = Uint32Array.from(xs, (x, i) => ys[i] * image.width + x);
    maskTexts.set(mask, { id: ++lastMaskId, text: Buffer.from(indices.buffer).toString('base64') });
  }
  const { id, text } = maskTexts.get(mask);
  return held === id ? { maskId: id } : { maskId: id, mask: text };
}

// session: the ImageSession the server keeps with the image.
function traceImage(session, { maskId, ...options }) {
  const checked = checkDigitizeOptions(options);
  const sort = checkSort(options.sort, options.mode);
  const { x, y, pixelX, pixelY, selected } = digitizeDecoded(session, checked);
  const automatic = checked.selection.tolerance === null;
  return {
    ...orderPoints({ x, y, pixelX, pixelY }, sort),
    selected,
    sort,
    ...(automatic ? automaticMask(session.image, session.lastMask, maskId) : {}),
  };
}

module.exports = { traceImage };
