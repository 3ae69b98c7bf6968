'use strict';

// One chart image to data points: decode, select the series' pixels by colour, extract
// the points with trace, then map them to data values. Options are all checked before
// the file is read, so a bad option never waits on a slow or broken file.
const { decodeImage, readImageBytes } = require('./image');
const { pixelsOfColor } = require('./pixels');
const { parseColor } = require('./color');
const { checkTolerance, checkRegion, describe } = require('./options');
const { extractChecked, checkExtractOptions } = require('./extract');
const { calibration } = require('./calibrate');
const { checkExclude, excludePixels } = require('./exclude');
const { autoDigitize, checkAutoOptions, needsAnalysis } = require('./analysis/auto-digitize');

function checkDigitizeOptions(options) {
  if (options === null || typeof options !== 'object') {
    throw new TypeError(`options must be an object; got ${describe(options)}`);
  }
  if (options.color !== undefined || !needsAnalysis(options)) parseColor(options.color);
  const automatic = needsAnalysis(options);
  return {
    selection: {
      color: options.color,
      tolerance:
        options.tolerance === undefined && automatic
          ? null
          : checkTolerance(options.tolerance ?? 0),
      region: checkRegion(options.region),
      exclude: checkExclude(options.exclude),
    },
    extraction: automatic ? null : checkExtractOptions(options),
    auto: automatic ? checkAutoOptions(options) : null,
    axes: calibration(options),
  };
}

// Returns the data points, the same points in pixel coordinates, the image size and
// the number of pixels that matched the colour.
function digitizeBytes(bytes, label, checked) {
  return digitizeDecoded(decodeImage(bytes, label), checked);
}

function digitizeDecoded(image, checked) {
  if (checked.auto) return autoDigitize(image, checked);
  const pixels = excludePixels(pixelsOfColor(image, checked.selection), checked.selection.exclude);
  const found = extractChecked(pixels, checked.extraction);
  return {
    x: Float64Array.from(found.x, checked.axes.mapX),
    y: Float64Array.from(found.y, checked.axes.mapY),
    pixelX: found.x,
    pixelY: found.y,
    width: image.width,
    height: image.height,
    selected: pixels.xs.length,
  };
}

function digitize(source, options = {}) {
  const checked = checkDigitizeOptions(options);
  if (typeof source === 'string') return digitizeBytes(readImageBytes(source), source, checked);
  if (source instanceof Uint8Array) return digitizeBytes(source, 'image', checked);
  throw new TypeError(
    `source must be a file path or a Buffer of PNG or JPEG bytes; got ${describe(source)}`,
  );
}

module.exports = { digitize, digitizeBytes, digitizeDecoded, checkDigitizeOptions };
