'use strict';

// Rectangles a mask pen added to a series: [[x0, y0, x1, y1], ...] in pixels, corners
// included, as a region. Their pixels are painted in the series' colour onto a copy of
// the chart, so every selection (the fixed radius and the colour model, with its blobs
// and strokes) takes them as the series' own by its one rule; an excluded rectangle
// still leaves them out.
const { checkRectangles } = require('./exclude');

function checkInclude(include) {
  return checkRectangles(include, 'include');
}

// The image with the rectangles inside it painted opaque in rgb ([r, g, b]); the image
// itself when there are none. Cost: a copy of the image's bytes.
function withIncluded(image, rgb, include) {
  if (!include || include.length === 0) return image;
  const { width, height } = image;
  const data = new Uint8Array(image.data);
  for (const [x0, y0, x1, y1] of include) {
    for (let y = Math.max(0, y0); y <= Math.min(height - 1, y1); y++) {
      for (let x = Math.max(0, x0); x <= Math.min(width - 1, x1); x++) {
        data.set([rgb[0], rgb[1], rgb[2], 255], 4 * (y * width + x));
      }
    }
  }
  return { ...image, data };
}

module.exports = { checkInclude, withIncluded };
