'use strict';

// Pixel selection on a decoded RGBA image ({ width, height, data }, 4 bytes a pixel,
// rows top to bottom), in native code that reads the image's bytes in place. Both scans
// visit the pixels once in row-major order (y outer, x inner), which is the order the
// horizontal grouping expects, and skip fully transparent pixels: they carry no colour
// of their own.
const { codes, codedError } = require('../errors');
const addon = require('../addon');
const { parseColor, toHex } = require('./color');
const { withIncluded } = require('./include');
const {
  describe,
  optionError,
  checkOptionsObject,
  checkTolerance,
  checkRegion,
  checkLimit,
} = require('../options');

// More matching pixels than this are refused before they are traced: 16 bytes each
// here, and several times that in the grouping.
const defaultMaxSelected = 16e6;

function isByteArray(data) {
  return data instanceof Uint8Array || data instanceof Uint8ClampedArray;
}

function checkImage(image) {
  const shaped =
    image !== null &&
    typeof image === 'object' &&
    Number.isInteger(image.width) &&
    image.width >= 0 &&
    Number.isInteger(image.height) &&
    image.height >= 0;
  if (!shaped) {
    throw codedError(
      TypeError,
      codes.ARGUMENT,
      `image must be { width, height, data } with 4 bytes of RGBA a pixel; got ${describe(image)}`,
    );
  }
  if (!isByteArray(image.data)) {
    throw codedError(
      TypeError,
      codes.ARGUMENT,
      `image.data must be a Uint8Array, Uint8ClampedArray or Buffer of RGBA bytes; got ${describe(image.data)}`,
    );
  }
  if (image.data.length < image.width * image.height * 4) {
    throw codedError(
      TypeError,
      codes.ARGUMENT,
      `image.data must hold width x height x 4 = ${image.width * image.height * 4} bytes; got ${image.data.length}`,
    );
  }
  return image;
}

// The selection options checked once: { color, rgb, tolerance, region, maxSelected }.
// Where the analysis of the chart chooses (automatic), a colour or tolerance left out
// stays open: rgb or tolerance null.
function checkSelectionOptions(options, { automatic = false } = {}) {
  const { color, tolerance, region, maxSelected } = checkOptionsObject(options);
  const open = (value) => automatic && value === undefined;
  return {
    color,
    rgb: open(color) ? null : parseColor(color),
    tolerance: open(tolerance) ? null : checkTolerance(tolerance ?? 0),
    region: checkRegion(region),
    maxSelected: checkLimit('maxSelected', maxSelected, defaultMaxSelected, 'pixels'),
  };
}

// The pixel rectangle to scan: the region's whole pixels, clipped to the image, as the
// fixed-radius selection reads them (empty when x0 > x1 or y0 > y1).
function scanBounds(image, region) {
  if (!region) return [0, 0, image.width - 1, image.height - 1];
  return [
    Math.max(0, Math.ceil(region[0])),
    Math.max(0, Math.ceil(region[1])),
    Math.min(image.width - 1, Math.floor(region[2])),
    Math.min(image.height - 1, Math.floor(region[3])),
  ];
}

function isEmpty([x0, y0, x1, y1]) {
  return x0 > x1 || y0 > y1;
}

function overLimit({ rgb, tolerance, maxSelected }) {
  return optionError(
    RangeError,
    'maxSelected',
    `is ${maxSelected} pixels, and more pixels than that match the colour ${toHex(rgb.r, rgb.g, rgb.b)} within tolerance ${tolerance}; lower the tolerance, give a region, or raise maxSelected`,
  );
}

const noPixels = () => ({ xs: new Float64Array(0), ys: new Float64Array(0), excluded: 0 });

// The request of the native scan of `bounds`. The rectangles of exclude go as given: the
// native reader takes the whole pixels of each inside the image, as it does for a region.
function scanRequest({ rgb, tolerance, maxSelected, exclude = [] }, bounds) {
  const limit = Math.min(maxSelected, Number.MAX_SAFE_INTEGER);
  return { color: [rgb.r, rgb.g, rgb.b], tolerance, box: bounds, exclude, maxSelected: limit };
}

// The pixels a mask pen added (selection.include) count as the colour's.
function includedIn(image, { rgb, include }) {
  return include?.length ? withIncluded(image, [rgb.r, rgb.g, rgb.b], include) : image;
}

// The pixels of the colour in the region less the rectangles of selection.exclude (the
// one selection and exclusion rule, in native code; the page's server previews with it):
// { xs, ys, excluded }, excluded the number of matching pixels the rectangles removed.
function selectChecked(given, selection) {
  const image = includedIn(given, selection);
  const bounds = scanBounds(image, selection.region);
  if (isEmpty(bounds)) return noPixels();
  const found = addon.selectPixels(image, scanRequest(selection, bounds));
  if (found === null) throw overLimit(selection);
  return found;
}

// A large image is scanned in bands of rows at once on the runtime's thread pool (as many
// as it has threads), each of at least bandPixels pixels; the bands' pixels, joined in
// row order, are those of one scan.
const bandPixels = 1 << 19;
const poolThreads = Number(process.env.UV_THREADPOOL_SIZE) || 4;

function rowBands([x0, y0, x1, y1]) {
  const rows = y1 - y0 + 1;
  const count = Math.min(poolThreads, rows, Math.floor((rows * (x1 - x0 + 1)) / bandPixels));
  return Array.from({ length: count }, (_, k) => [
    x0,
    y0 + Math.floor((rows * k) / count),
    x1,
    y0 + Math.floor((rows * (k + 1)) / count) - 1,
  ]);
}

function joined(parts, field) {
  const all = new Float64Array(parts.reduce((sum, part) => sum + part[field].length, 0));
  let at = 0;
  for (const part of parts) {
    all.set(part[field], at);
    at += part[field].length;
  }
  return all;
}

// selectChecked with the same answer, as a Promise.
async function selectCheckedInBands(given, selection) {
  const image = includedIn(given, selection);
  const bands = rowBands(scanBounds(image, selection.region));
  if (bands.length < 2) return selectChecked(image, selection);
  const parts = await Promise.all(
    bands.map((band) => addon.selectPixelsAsync(image, scanRequest(selection, band))),
  );
  const total = parts.reduce((sum, part) => sum + (part ? part.xs.length : Infinity), 0);
  if (total > selection.maxSelected) throw overLimit(selection);
  const excluded = parts.reduce((sum, part) => sum + part.excluded, 0);
  return { xs: joined(parts, 'xs'), ys: joined(parts, 'ys'), excluded };
}

function pixelsOfColor(image, options) {
  const checked = checkSelectionOptions(options);
  const { xs, ys } = selectChecked(checkImage(image), checked);
  return { xs, ys };
}

// The leading colours of the image (or of a region of it): most pixels first, or, with
// `nearestTo` ({ r, g, b }), nearest to that colour first. Equal counts keep the order in
// which the colours first appear, so the listing is the same on every run. Each entry is
// { color: "#rrggbb", pixels, x, y } with the first pixel of that colour.
function colorCounts(image, top = 10, { region = null, nearestTo = null } = {}) {
  checkImage(image);
  const bounds = scanBounds(image, region);
  if (isEmpty(bounds)) return [];
  return colorEntries(addon.countColors(image, countRequest(bounds, top, nearestTo)));
}

// colorCounts with the count on the runtime's thread pool.
async function colorCountsAsync(image, top = 10, { region = null, nearestTo = null } = {}) {
  checkImage(image);
  const bounds = scanBounds(image, region);
  if (isEmpty(bounds)) return [];
  return colorEntries(await addon.countColorsAsync(image, countRequest(bounds, top, nearestTo)));
}

function countRequest(bounds, top, nearestTo) {
  return { box: bounds, top, nearestTo: nearestTo && [nearestTo.r, nearestTo.g, nearestTo.b] };
}

function colorEntries({ colors, pixels, xs, ys }) {
  return Array.from(colors, (rgb, i) => ({
    color: toHex(rgb >> 16, (rgb >> 8) & 255, rgb & 255),
    pixels: pixels[i],
    x: xs[i],
    y: ys[i],
  }));
}

module.exports = {
  pixelsOfColor,
  selectChecked,
  selectCheckedInBands,
  checkSelectionOptions,
  checkImage,
  colorCounts,
  colorCountsAsync,
  scanBounds,
};
