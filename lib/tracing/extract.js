'use strict';

// trace with named options and split results: the points of one series, still in
// pixel coordinates, as { x, y } Float64Arrays of equal length.
const { codes, codedError } = require('../errors');
const addon = require('../addon');
const trace = require('./trace');
const { checkOptionsObject, checkMode, checkSize, checkFraction, describe } = require('../options');

function checkPixels(pixels) {
  const ok =
    pixels !== null &&
    typeof pixels === 'object' &&
    isCoordinates(pixels.xs) &&
    isCoordinates(pixels.ys);
  if (!ok) {
    throw codedError(
      TypeError,
      codes.ARGUMENT,
      `pixels must be { xs, ys }, two arrays of pixel coordinates; got ${describe(pixels)}`,
    );
  }
  if (pixels.xs.length !== pixels.ys.length) {
    throw codedError(
      RangeError,
      codes.ARGUMENT,
      `pixels.xs and pixels.ys must have the same length; got ${pixels.xs.length} and ${pixels.ys.length}`,
    );
  }
  for (const name of ['xs', 'ys']) {
    const list = pixels[name];
    if (ArrayBuffer.isView(list)) continue;
    const at = list.findIndex((v) => typeof v !== 'number');
    if (at >= 0)
      throw codedError(
        TypeError,
        codes.ARGUMENT,
        `pixels.${name}[${at}] must be a number; got ${describe(list[at])}`,
      );
  }
  return pixels;
}

// Plain arrays, or typed arrays of numbers (not of BigInts, not a DataView).
function isCoordinates(list) {
  if (Array.isArray(list)) return true;
  const bigints = list instanceof BigInt64Array || list instanceof BigUint64Array;
  return ArrayBuffer.isView(list) && !(list instanceof DataView) && !bigints;
}

// The extraction options checked once: { mode, size, fraction }.
function checkExtractOptions(options) {
  options = checkOptionsObject(options);
  return {
    mode: checkMode(options.mode),
    size: checkSize(options.size ?? 1),
    fraction: checkFraction(options.fraction ?? 0.05),
  };
}

function split(flat) {
  const n = flat.length / 2;
  return { x: Float64Array.from(flat.slice(0, n)), y: Float64Array.from(flat.slice(n)) };
}

function extractChecked({ xs, ys }, { mode, size, fraction }) {
  return split(trace(xs, ys, xs.length, size, mode, fraction));
}

// extractChecked with the trace on the runtime's thread pool, for pixel lists the package
// made itself (typed arrays, read as trace reads them).
async function extractCheckedAsync({ xs, ys }, { mode, size, fraction }) {
  return split(await addon.traceAsync(xs, ys, xs.length, size, mode, fraction));
}

function extract(pixels, options) {
  const checked = checkExtractOptions(options);
  return extractChecked(checkPixels(pixels), checked);
}

module.exports = { extract, extractChecked, extractCheckedAsync, checkExtractOptions };
