'use strict';

// Traces one image file as the trace command asks: the points as text in the chosen
// format and, on request, the overlay SVG. Runs on the main thread or in a worker;
// options are plain data so that they cross to a worker unchanged.
const { readImageBytes, imageType } = require('../image');
const { digitizeBytes, checkDigitizeOptions } = require('../digitize');
const { formatPoints } = require('../format');
const { overlaySvg } = require('../overlay');
const { orderPoints } = require('../order');

function traceFile(file, options, format, withOverlay) {
  const checked = checkDigitizeOptions(options);
  const bytes = readImageBytes(file);
  const result = orderPoints(digitizeBytes(bytes, file, checked), options.sort);
  const text = formatPoints(result, format);
  const svg = withOverlay
    ? overlaySvg({
        bytes,
        type: imageType(bytes),
        width: result.width,
        height: result.height,
        points: { x: result.pixelX, y: result.pixelY },
        mode: options.mode,
        region: checked.selection.region,
      })
    : null;
  return { text, svg, points: result.x.length };
}

// One line for any failure: image errors already name the file, others get its name.
function failureLine(file, error) {
  const message = String(error && error.message ? error.message : error).split('\n')[0];
  return error && error.name === 'ImageError' ? message : `${file}: ${message}`;
}

module.exports = { traceFile, failureLine };
