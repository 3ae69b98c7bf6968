'use strict';

// The panels of a figure (a grid of subplots, as papers print them). Panels stand apart on
// the page: between two of them runs a gutter, a band of rows or columns with no ink across
// the whole figure. The figure is cut along its gutters, then each piece along its own
// (a grid's rows, then the panels of a row), and every piece whose own frame fills much
// of it is a panel; pieces without one (an axis title, a panel label, a legend outside
// the axes) belong to the nearest panel. Fewer than two frames: the figure is one chart.
// In:   a decoded image { width, height, data } (RGBA, rows top to bottom).
// Out:  [{ box: { x0, y0, x1, y1 }, plotArea }] in reading order (rows top to bottom, left
//       to right within a row), pixel bounds inclusive; [] for a chart of one panel.
// Cost: two ink profiles per piece, a few levels deep, and one frame search per piece.
const addon = require('../addon');

// A pixel is ink where a channel differs from the page by more than JPEG noise does.
const inkContrast = 40;
// A piece holds a panel when its frame covers a quarter of it or more (the frame of one
// chart fills most of its piece, a stray line or a legend's box little of it) and spans
// a sixth of the figure each way at least, as a panel of a grid up to 3 x 3 does: a
// glyph or a legend's swatch cut out alone is no panel.
const frameShare = 0.25;
const figureShare = 1 / 6;
const maxDepth = 4;

function pageColour(image) {
  const counts = new Map();
  const { width, height, data } = image;
  const count = (x, y) => {
    const i = (y * width + x) * 4;
    const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  };
  for (let x = 0; x < width; ++x) {
    count(x, 0);
    count(x, height - 1);
  }
  for (let y = 0; y < height; ++y) {
    count(0, y);
    count(width - 1, y);
  }
  let best = 0xffffff;
  let most = -1;
  for (const [key, n] of counts) if (n > most) [best, most] = [key, n];
  return [best >> 16, (best >> 8) & 255, best & 255];
}

function inkMask(image, page) {
  const { width, height, data } = image;
  const mask = new Uint8Array(width * height);
  for (let p = 0; p < width * height; ++p) {
    const i = 4 * p;
    const d = Math.max(
      Math.abs(data[i] - page[0]),
      Math.abs(data[i + 1] - page[1]),
      Math.abs(data[i + 2] - page[2]),
    );
    mask[p] = d > inkContrast ? 1 : 0;
  }
  return mask;
}

// Inked rows (across: false) or columns (across: true) of a box, as a boolean list.
function profile(mask, width, box, columns) {
  const out = [];
  const [from, to] = columns ? [box.x0, box.x1] : [box.y0, box.y1];
  const [start, end] = columns ? [box.y0, box.y1] : [box.x0, box.x1];
  for (let a = from; a <= to; ++a) {
    let ink = false;
    for (let b = start; b <= end && !ink; ++b)
      ink = mask[columns ? b * width + a : a * width + b] === 1;
    out.push(ink);
  }
  return out;
}

// The pieces of a box between its inner gutters along one direction (empty margins
// trimmed); a single piece when there is no gutter.
function piecesAlong(mask, width, box, columns) {
  const inked = profile(mask, width, box, columns);
  const origin = columns ? box.x0 : box.y0;
  const runs = [];
  let start = -1;
  inked.forEach((ink, k) => {
    if (ink && start < 0) start = k;
    if (!ink && start >= 0) {
      runs.push([start, k - 1]);
      start = -1;
    }
  });
  if (start >= 0) runs.push([start, inked.length - 1]);
  return runs.map(([a, b]) =>
    columns
      ? { x0: origin + a, y0: box.y0, x1: origin + b, y1: box.y1 }
      : { x0: box.x0, y0: origin + a, x1: box.x1, y1: origin + b },
  );
}

function cut(mask, width, box, depth, columns) {
  const pieces = piecesAlong(mask, width, box, columns);
  if (depth >= maxDepth) return pieces;
  if (pieces.length === 1) {
    const other = piecesAlong(mask, width, pieces[0], !columns);
    if (other.length === 1) return other;
    return other.flatMap((p) => cut(mask, width, p, depth + 1, columns));
  }
  return pieces.flatMap((p) => cut(mask, width, p, depth + 1, !columns));
}

function crop(image, box) {
  const w = box.x1 - box.x0 + 1;
  const h = box.y1 - box.y0 + 1;
  const data = new Uint8Array(w * h * 4);
  for (let y = 0; y < h; ++y) {
    const row = ((box.y0 + y) * image.width + box.x0) * 4;
    data.set(image.data.subarray(row, row + w * 4), y * w * 4);
  }
  return { width: w, height: h, data, format: image.format };
}

function bigEnough(image, b) {
  return (
    b.x1 - b.x0 + 1 >= figureShare * image.width && b.y1 - b.y0 + 1 >= figureShare * image.height
  );
}

function frameOf(image, box) {
  const { frame } = addon.chartLayout(crop(image, box)).axes;
  if (frame.x1 <= frame.x0 || frame.y1 <= frame.y0) return null;
  const area = (b) => (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
  const shifted = {
    x0: box.x0 + frame.x0,
    y0: box.y0 + frame.y0,
    x1: box.x0 + frame.x1,
    y1: box.y0 + frame.y1,
  };
  return area(frame) >= frameShare * area(box) && bigEnough(image, shifted) ? shifted : null;
}

function gap(a, b) {
  const dx = Math.max(0, a.x0 - b.x1, b.x0 - a.x1);
  const dy = Math.max(0, a.y0 - b.y1, b.y0 - a.y1);
  return Math.hypot(dx, dy);
}

const union = (a, b) => ({
  x0: Math.min(a.x0, b.x0),
  y0: Math.min(a.y0, b.y0),
  x1: Math.max(a.x1, b.x1),
  y1: Math.max(a.y1, b.y1),
});

// Rows of panels by their plot areas' vertical overlap, then left to right.
function readingOrder(panels) {
  const sorted = [...panels].sort((a, b) => a.plotArea.y0 - b.plotArea.y0);
  const rows = [];
  for (const p of sorted) {
    const row = rows.find(
      (r) => r[0].plotArea.y0 <= p.plotArea.y1 && p.plotArea.y0 <= r[0].plotArea.y1,
    );
    if (row) row.push(p);
    else rows.push([p]);
  }
  return rows.flatMap((r) => r.sort((a, b) => a.plotArea.x0 - b.plotArea.x0));
}

function findPanels(image) {
  if (image.width < 2 || image.height < 2) return [];
  const mask = inkMask(image, pageColour(image));
  const whole = { x0: 0, y0: 0, x1: image.width - 1, y1: image.height - 1 };
  const pieces = cut(mask, image.width, whole, 0, true);
  // A chart of one panel cuts into one large piece: its frame is not searched for again.
  if (pieces.filter((box) => bigEnough(image, box)).length < 2) return [];
  const framed = [];
  const rest = [];
  for (const box of pieces) {
    const plotArea = bigEnough(image, box) ? frameOf(image, box) : null;
    if (plotArea) framed.push({ box, plotArea });
    else rest.push(box);
  }
  if (framed.length < 2) return [];
  for (const box of rest) {
    let nearest = framed[0];
    for (const p of framed) if (gap(p.box, box) < gap(nearest.box, box)) nearest = p;
    nearest.box = union(nearest.box, box);
  }
  return readingOrder(framed);
}

module.exports = { findPanels, cropImage: crop };
