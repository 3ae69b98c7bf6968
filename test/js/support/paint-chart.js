'use strict';

// A small anti-aliased painter for synthetic chart images: each shape is sampled 4 x 4
// times a pixel and blended over what is there, as plotting libraries render. Images are
// { width, height, data } RGBA, the form the analysis reads.
const { PNG } = require('pngjs');
const jpeg = require('jpeg-js');

const samples = 4;

function rgbOf(hex) {
  const value = parseInt(hex.slice(1), 16);
  return [value >> 16, (value >> 8) & 255, value & 255];
}

class Painter {
  constructor(width, height, background = '#ffffff') {
    this.width = width;
    this.height = height;
    this.data = new Uint8Array(width * height * 4);
    const [r, g, b] = rgbOf(background);
    for (let i = 0; i < width * height; i++) this.data.set([r, g, b, 255], i * 4);
  }

  image() {
    return { width: this.width, height: this.height, data: this.data };
  }

  png() {
    const out = new PNG({ width: this.width, height: this.height });
    out.data.set(this.data);
    return PNG.sync.write(out);
  }

  jpeg(quality) {
    return jpeg.encode(this.image(), quality).data;
  }

  triangle(cx, cy, radius, color) {
    const h = radius * 1.5;
    return this.shade([cx - radius, cy - radius, cx + radius, cy + radius], color, (x, y) => {
      const t = (y - (cy - radius)) / h;
      return t >= 0 && t <= 1 && Math.abs(x - cx) <= t * radius;
    });
  }

  diamond(cx, cy, radius, color) {
    return this.shade(
      [cx - radius, cy - radius, cx + radius, cy + radius],
      color,
      (x, y) => Math.abs(x - cx) + Math.abs(y - cy) <= radius,
    );
  }

  // Blends colour over every pixel of the box by the share of samples inside(x, y).
  shade(box, color, inside, alpha = 1) {
    const [r, g, b] = rgbOf(color);
    const x0 = Math.max(0, Math.floor(box[0]));
    const y0 = Math.max(0, Math.floor(box[1]));
    const x1 = Math.min(this.width - 1, Math.ceil(box[2]));
    const y1 = Math.min(this.height - 1, Math.ceil(box[3]));
    for (let y = y0; y <= y1; y++) {
      for (let x = x0; x <= x1; x++) {
        let hits = 0;
        for (let sy = 0; sy < samples; sy++) {
          for (let sx = 0; sx < samples; sx++) {
            if (inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)) hits++;
          }
        }
        if (hits === 0) continue;
        const a = (alpha * hits) / (samples * samples);
        const at = (y * this.width + x) * 4;
        this.data[at] = Math.round(this.data[at] * (1 - a) + r * a);
        this.data[at + 1] = Math.round(this.data[at + 1] * (1 - a) + g * a);
        this.data[at + 2] = Math.round(this.data[at + 2] * (1 - a) + b * a);
      }
    }
    return this;
  }

  // Pixel (x, y) covers [x, x + 1) x [y, y + 1); a shape centred on a pixel centre is at x + 0.5.
  rect(x0, y0, x1, y1, color, alpha = 1) {
    return this.shade(
      [x0, y0, x1, y1],
      color,
      (x, y) => x >= x0 && x < x1 && y >= y0 && y < y1,
      alpha,
    );
  }

  disc(cx, cy, radius, color) {
    return this.shade(
      [cx - radius, cy - radius, cx + radius, cy + radius],
      color,
      (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius,
    );
  }

  // A stroke of the given width along the segment, with flat (butt) ends.
  segment(ax, ay, bx, by, width, color) {
    const dx = bx - ax;
    const dy = by - ay;
    const length2 = dx * dx + dy * dy;
    const half = width / 2;
    const box = [
      Math.min(ax, bx) - half,
      Math.min(ay, by) - half,
      Math.max(ax, bx) + half,
      Math.max(ay, by) + half,
    ];
    return this.shade(box, color, (x, y) => {
      const t = ((x - ax) * dx + (y - ay) * dy) / length2;
      if (t < 0 || t > 1) return false;
      return Math.abs((x - ax) * dy - (y - ay) * dx) / Math.sqrt(length2) <= half;
    });
  }

  polyline(points, width, color) {
    for (let i = 1; i < points.length; i++)
      this.segment(...points[i - 1], ...points[i], width, color);
    // Round joints, so the line has no notches where segments meet.
    for (const [x, y] of points.slice(1, -1)) this.disc(x, y, width / 2, color);
    return this;
  }

  // Outline of a box: four thin lines of one colour.
  frame(x0, y0, x1, y1, width, color) {
    this.rect(x0, y0, x1, y0 + width, color);
    this.rect(x0, y1 - width, x1, y1, color);
    this.rect(x0, y0, x0 + width, y1, color);
    this.rect(x1 - width, y0, x1, y1, color);
    return this;
  }
}

// A plot frame with spines and gridlines: the box [left, top, right, bottom] in pixels.
function axesFrame(painter, box, { grid = '#b0b0b0', spine = '#000000', gridSteps = 5 } = {}) {
  const [left, top, right, bottom] = box;
  for (let i = 1; i < gridSteps; i++) {
    const x = left + ((right - left) * i) / gridSteps;
    const y = top + ((bottom - top) * i) / gridSteps;
    painter.rect(x - 0.5, top, x + 0.5, bottom, grid);
    painter.rect(left, y - 0.5, right, y + 0.5, grid);
  }
  painter.frame(left - 1, top - 1, right + 1, bottom + 1, 1, spine);
  return painter;
}

module.exports = { Painter, axesFrame, rgbOf };
