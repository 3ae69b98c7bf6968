'use strict';

// One series of a decoded image to points, exactly as `plotsift trace` does it for a
// file: the same selection, exclusions, trace, axis mapping and point order, with what
// the page leaves open (tolerance, mode, size, fraction, order) chosen as the command
// chooses it without the flag.
const { checkDigitizeOptions, digitizeDecoded } = require('../digitize');
const { selectCheckedInBands } = require('../selection/pixels');
const { orderPoints, chosenSort, sortKeys, pixelColumn } = require('../output/order');
const { optionError } = require('../options');
const { evidenceColumns } = require('../shared/points-text');
const { uprightOf, tracedTurned } = require('./turned-trace');

const evidencePixelKeys = [...evidenceColumns.map(pixelColumn), 'pixelBoxes', 'boxOrientation'];

function checkSort(sort) {
  if (sort === undefined || sortKeys.includes(sort)) return sort;
  throw optionError(TypeError, 'sort', `must be one of ${sortKeys.join(', ')}; got ${sort}`);
}

// The pixels a trace used go to the page's preview as indices (y * width + x, 32 bits
// each): the answer names them by an id, and the page fetches the bytes of an id it does
// not hold (maskBytes). A pixel set's indices are made once; ids count up over the
// server's life. Each session keeps the masks of its last few answers, enough for the
// page, which fetches a mask before it asks for the next trace.
const maskIndices = new WeakMap();
const recentMasks = new WeakMap();
const keptMasks = 2;
let lastMaskId = 0;

function maskOf(session, pixels) {
  if (!maskIndices.has(pixels)) {
    const { xs, ys } = pixels;
    const width = session.image.width;
    // A plain loop: a mapping callback boxes each of millions of pixels.
    const indices = new Uint32Array(xs.length);
    for (let i = 0; i < xs.length; i++) indices[i] = ys[i] * width + xs[i];
    maskIndices.set(pixels, { id: ++lastMaskId, indices });
  }
  const mask = maskIndices.get(pixels);
  const recent = (recentMasks.get(session) ?? []).filter((m) => m.id !== mask.id);
  recentMasks.set(session, [mask, ...recent].slice(0, keptMasks));
  return { maskId: mask.id };
}

// The indices of mask `id` of the session, or undefined when it keeps it no longer.
function maskBytes(session, id) {
  return recentMasks.get(session)?.find((mask) => mask.id === id)?.indices;
}

// The result and the pixels it was traced from, a turned chart traced upright.
async function tracedWithPixels(session, checked) {
  const upright = await uprightOf(session);
  return upright ? tracedTurned(upright, checked, tracedAsIs) : tracedAsIs(session, checked);
}

// The same for an upright chart: the session's mask of the colour model (or of a
// tolerance without a mode), or the fixed-radius selection less exclusions.
async function tracedAsIs(session, checked) {
  if (checked.auto) {
    const result = await digitizeDecoded(session, checked);
    return { result, pixels: session.lastMask.pixels };
  }
  const pixels = await fixedSelection(session, checked.selection);
  return { result: await digitizeDecoded(session, checked, pixels), pixels };
}

// The last fixed-radius selection of each session, so that a change of mode, size or
// fraction neither selects again nor sends the page a mask it holds.
const fixedSelections = new WeakMap();

async function fixedSelection(session, selection) {
  const key = JSON.stringify(selection);
  const last = fixedSelections.get(session);
  if (last?.key === key) return last.pixels;
  const pixels = await selectCheckedInBands(session.image, selection);
  fixedSelections.set(session, { key, pixels });
  return pixels;
}

// session: the ImageSession the server keeps with the image. The native work runs on the
// runtime's thread pool, so the server answers other requests meanwhile.
async function traceImage(session, { sort: given, ...options }) {
  const sort = checkSort(given);
  const checked = checkDigitizeOptions(options);
  if (checked.selection.color === undefined) {
    throw optionError(TypeError, 'color', 'is needed: the page traces one series at a time');
  }
  const { result, pixels } = await tracedWithPixels(session, checked);
  const { selected, settings, markerCount } = result;
  const chosen = sort ?? chosenSort(settings, options.mode);
  const ordered = orderPoints(result, chosen);
  // The points with what they carry as the command prints it (evidence and boxes), and
  // where it was read (for the page to draw and to move by hand).
  const carried = [...evidenceColumns, 'boxes', ...evidencePixelKeys].filter((key) => ordered[key]);
  return {
    ...Object.fromEntries(
      ['x', 'y', 'pixelX', 'pixelY', ...carried].map((key) => [key, ordered[key]]),
    ),
    selected,
    sort: chosen,
    ...(settings ? { settings } : {}),
    ...(markerCount === undefined ? {} : { markerCount }),
    ...maskOf(session, pixels),
  };
}

module.exports = { traceImage, maskBytes };
