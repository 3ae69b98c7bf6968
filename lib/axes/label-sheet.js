'use strict';

// Cuts the tick labels out of a decoded image and stacks them, one a line, in one grey
// image for the OCR engine: one recognition per chart instead of one per label. Small
// labels are scaled up (tesseract reads glyphs best at 20 to 40 pixels tall), and each line
// is spaced by more than its height so that no two labels run together. Labels set at 90
// degrees are turned upright on the sheet: turn 1 for text that reads upward (its glyphs'
// tops to the left), -1 for text that reads downward; 0.5 and -0.5 for text at 45 degrees.
const { PNG } = require('pngjs');
const { textDarkness } = require('./ink');

// Target glyph height in pixels; scales are whole or half steps from 1 to 6.
const targetHeight = 36;
const margin = 12;

// Grey level of pixel (x, y): text black, background and colours white.
function greyAt(image, background, x, y) {
  return 255 - textDarkness(image, background, x, y);
}

function scaleFor(height) {
  return Math.min(6, Math.max(1, Math.round((2 * targetHeight) / height) / 2));
}

// The image point under upright crop point (a, b) (a along the text, b down across it) of a
// box padded by 2 pixels; size: the crop's [along, across].
function sourceOf(box, turn, a, b, size) {
  if (turn === 1) return [box.x0 - 2 + b, box.y1 + 2 - a];
  if (turn === -1) return [box.x1 + 2 - b, box.y0 - 2 + a];
  if (turn === 0) return [box.x0 - 2 + a, box.y0 - 2 + b];
  // Any other turn (a fraction of a right angle, 0.5 for text at 45 degrees reading up) is
  // read about the box's centre, along the text and down across it.
  const t = (turn * Math.PI) / 2;
  const [u, v] = [a - size[0] / 2, b - size[1] / 2];
  const cx = (box.x0 + box.x1) / 2;
  const cy = (box.y0 + box.y1) / 2;
  return [cx + u * Math.cos(t) + v * Math.sin(t), cy - u * Math.sin(t) + v * Math.cos(t)];
}

// The crop [along, across] of a box read at a turn: the box itself, or for slanted text
// its diagonal by the font's height, padded by 2 pixels a side.
function cropOf(box, turn, textHeight) {
  const across = box.x1 - box.x0 + 5;
  const along = box.y1 - box.y0 + 5;
  if (turn === 0) return [across, along];
  if (turn === 1 || turn === -1) return [along, across];
  return [Math.SQRT2 * Math.max(across, along), textHeight + 4];
}

// Bilinear sample of the label at sheet pixel (u, v) of a label scaled by s.
function sample(image, background, box, turn, s, u, v, size) {
  const [x, y] = sourceOf(box, turn, (u + 0.5) / s - 0.5, (v + 0.5) / s - 0.5, size);
  const x0 = Math.floor(x);
  const y0 = Math.floor(y);
  const fx = x - x0;
  const fy = y - y0;
  const top =
    greyAt(image, background, x0, y0) * (1 - fx) + greyAt(image, background, x0 + 1, y0) * fx;
  const bottom =
    greyAt(image, background, x0, y0 + 1) * (1 - fx) +
    greyAt(image, background, x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Returns { png, rows }: the PNG bytes and, per label, the sheet rows [top, bottom] it fills.
// textHeight: the font's height in pixels, for slanted text.
function labelSheet(image, background, boxes, turn = 0, textHeight = 0) {
  const sizes = boxes.map((box) => {
    const size = cropOf(box, turn, textHeight);
    const [w, h] = size;
    const s = scaleFor(h - 4);
    return { s, w: Math.ceil(w * s), h: Math.ceil(h * s), size };
  });
  const width = Math.max(1, ...sizes.map((z) => z.w)) + 2 * margin;
  const pitch = Math.max(1, ...sizes.map((z) => z.h)) * 2;
  const height = pitch * boxes.length + 2 * margin;
  const png = new PNG({ width, height, colorType: 0, inputColorType: 0, inputHasAlpha: false });
  png.data = Buffer.alloc(width * height, 255);
  const rows = [];
  boxes.forEach((box, k) => {
    const { s, w, h, size } = sizes[k];
    const top = margin + k * pitch + Math.floor((pitch - h) / 2);
    for (let v = 0; v < h; ++v) {
      for (let u = 0; u < w; ++u) {
        png.data[(top + v) * width + margin + u] = sample(
          image,
          background,
          box,
          turn,
          s,
          u,
          v,
          size,
        );
      }
    }
    rows.push([margin + k * pitch, margin + (k + 1) * pitch - 1]);
  });
  return {
    png: PNG.sync.write(png, { colorType: 0, inputColorType: 0, inputHasAlpha: false }),
    rows,
  };
}

module.exports = { labelSheet };
