'use strict';

// Where the chart is on a scanned page: charts carry colour, the text round them does
// not, so the box of the page's coloured ink, widened by the room that tick labels and
// axis titles take beside a plot, is the figure. A page without coloured ink (a grey
// chart, a page of text) gives null, and the page stays one figure.
//
// In:  the page image, 8-bit RGBA.
// Out: { x0, y0, x1, y1 } in pixels, or null.
// Cost: one pass over the pixels.

// Ink is coloured when its channels differ by more than this (a scanner's noise and
// JPEG's colour bleeding on black text stay well below it).
const chroma = 80;
// A chart's coloured ink is at least this share of the page's width and height.
const smallestShare = 0.1;
// Labels and titles stand beside the plot: to its left and below it a quarter of the
// coloured box, above and to the right a tenth.
const room = { left: 0.25, right: 0.1, top: 0.1, bottom: 0.25 };

function colouredBox({ width, height, data }) {
  let [x0, y0, x1, y1] = [width, height, -1, -1];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      const r = data[o];
      const g = data[o + 1];
      const b = data[o + 2];
      if (Math.max(r, g, b) - Math.min(r, g, b) <= chroma) continue;
      x0 = Math.min(x0, x);
      x1 = Math.max(x1, x);
      y0 = Math.min(y0, y);
      y1 = Math.max(y1, y);
    }
  }
  return x1 < 0 ? null : [x0, y0, x1, y1];
}

function chartOnScan(image) {
  const box = colouredBox(image);
  if (!box) return null;
  const [w, h] = [box[2] - box[0], box[3] - box[1]];
  if (w < smallestShare * image.width || h < smallestShare * image.height) return null;
  return {
    x0: Math.max(0, Math.floor(box[0] - room.left * w)),
    y0: Math.max(0, Math.floor(box[1] - room.top * h)),
    x1: Math.min(image.width, Math.ceil(box[2] + room.right * w)),
    y1: Math.min(image.height, Math.ceil(box[3] + room.bottom * h)),
  };
}

// The image's pixels inside the box, as an image of their own.
function cropped(image, { x0, y0, x1, y1 }) {
  const width = x1 - x0;
  const height = y1 - y0;
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    const from = ((y + y0) * image.width + x0) * 4;
    data.set(image.data.subarray(from, from + width * 4), y * width * 4);
  }
  return { width, height, data };
}

module.exports = { chartOnScan, cropped };
