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
// each, base64) for its preview. The image's layout and its last mask are kept with
// it: a change of mode, size or fraction needs no new mask.
function automaticMask(image, selection) {
  const key = JSON.stringify([selection.color, selection.region, selection.exclude]);
  if (image.lastMask?.key === key) return image.lastMask.text;
  image.layout ??= findLayout(image);
  const { r, g, b } = parseColor(selection.color);
  const { xs, ys } = maskFor(image, image.layout, [r, g, b], selection).pixels;
  const indices = Uint32Array.from(xs, (x, i) => ys[i] * image.width + x);
  image.lastMask = { key, text: Buffer.from(indices.buffer).toString('base64') };
  return image.lastMask.text;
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
