'use strict';

// Pixel selection on a decoded RGBA image ({ width, height, data }, 4 bytes a pixel,
// rows top to bottom). Both functions visit the pixels once in row-major order (y outer,
// x inner), which is the order the horizontal grouping expects, and skip fully
// transparent pixels: they carry no colour of their own.
const { parseColor, toHex } = require('./color');
const { checkTolerance, checkRegion, describe } = require('./options');

function checkImage(image) {
  const ok =
    image !== null &&
    typeof image === 'object' &&
    Number.isInteger(image.width) &&
    image.width >= 0 &&
    Number.isInteger(image.height) &&
    image.height >= 0 &&
    ArrayBuffer.isView(image.data) &&
    image.data.length >= image.width * image.height * 4;
  if (!ok) {
    throw new TypeError(
      `image must be { width, height, data } with 4 bytes of RGBA a pixel; got ${describe(image)}`,
    );
  }
  return image;
}

// The pixel rectangle to scan: the region's whole pixels, clipped to the image.
function scanBounds(image, region) {
  if (!region) return { x0: 0, y0: 0, x1: image.width - 1, y1: image.height - 1 };
  return {
    x0: Math.max(0, Math.ceil(region[0])),
    y0: Math.max(0, Math.ceil(region[1])),
    x1: Math.min(image.width - 1, Math.floor(region[2])),
    y1: Math.min(image.height - 1, Math.floor(region[3])),
  };
}

function pixelsOfColor(image, options = {}) {
  checkImage(image);
  const { r, g, b } = parseColor(options.color);
  const tolerance = checkTolerance(options.tolerance ?? 0);
  const { x0, y0, x1, y1 } = scanBounds(image, checkRegion(options.region));
  // Squared distances are whole numbers, so comparing them with T * T needs no root.
  const limit = tolerance * tolerance;
  const data = image.data;
  const xs = [];
  const ys = [];
  for (let y = y0; y <= y1; y++) {
    for (let x = x0, at = (y * image.width + x0) * 4; x <= x1; x++, at += 4) {
      if (data[at + 3] === 0) continue;
      const dr = data[at] - r;
      const dg = data[at + 1] - g;
      const db = data[at + 2] - b;
      if (dr * dr + dg * dg + db * db <= limit) {
        xs.push(x);
        ys.push(y);
      }
    }
  }
  return { xs: Float64Array.from(xs), ys: Float64Array.from(ys) };
}

// The most frequent colours, most pixels first; equal counts keep the order in which
// the colours first appear, so the listing is the same on every run.
function colorCounts(image, top = 10) {
  checkImage(image);
  const seen = new Map();
  const data = image.data;
  for (let y = 0; y < image.height; y++) {
    for (let x = 0, at = y * image.width * 4; x < image.width; x++, at += 4) {
      if (data[at + 3] === 0) continue;
      const key = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
      const entry = seen.get(key);
      if (entry) entry.pixels++;
      else seen.set(key, { color: toHex(data[at], data[at + 1], data[at + 2]), pixels: 1, x, y });
    }
  }
  return [...seen.values()].sort((a, b) => b.pixels - a.pixels).slice(0, top);
}

module.exports = { pixelsOfColor, colorCounts };
