'use strict';

// Traces one image file as the trace command asks: the points as text in the chosen
// format and, on request, the overlay SVG. Runs on the main thread or in a worker;
// options are plain data so that they cross to a worker unchanged.
const fs = require('node:fs');
const { digitize } = require('../digitize');
const { formatPoints } = require('../format');
const { overlaySvg } = require('../overlay');
const { orderPoints } = require('../order');

async function traceFile(file, options, format, withOverlay) {
  const result = orderPoints(await digitize(file, options), options.sort);
  const text = formatPoints(result, format);
  // The image has just been read as a regular file, so its bytes can be embedded.
  const svg = withOverlay
    ? overlaySvg({
        bytes: fs.readFileSync(file),
        type: result.format,
        width: result.width,
        height: result.height,
        points: { x: result.pixelX, y: result.pixelY },
        mode: options.mode,
        region: options.region,
      })
    : null;
  return { text, svg, points: result.x.length, warnings: result.warnings };
}

// One line for any failure: image errors already name the file, others get its name.
function failureLine(file, error) {
  const message = String(error && error.message ? error.message : error).split('\n')[0];
  return error && error.name === 'ImageError' ? message : `${file}: ${message}`;
}

module.exports = { traceFile, failureLine };
