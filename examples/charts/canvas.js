'use strict';

// A bare RGBA canvas for drawing the sample charts: rectangles, discs, one-pixel lines
// and tick-label digits, every pixel set to one exact colour (no anti-aliasing), so a
// series can be picked out by its colour alone.
const { PNG } = require('pngjs');

// 3 x 5 pixel digits, rows top to bottom, '#' set.
const glyphs = {
  0: ['###', '#.#', '#.#', '#.#', '###'],
  1: ['.#.', '##.', '.#.', '.#.', '###'],
  2: ['###', '..#', '###', '#..', '###'],
  3: ['###', '..#', '###', '..#', '###'],
  4: ['#.#', '#.#', '###', '..#', '..#'],
  5: ['###', '#..', '###', '..#', '###'],
  6: ['###', '#..', '###', '#.#', '###'],
  7: ['###', '..#', '.#.', '.#.', '.#.'],
  8: ['###', '#.#', '###', '#.#', '###'],
  9: ['###', '#.#', '###', '..#', '###'],
  '.': ['...', '...', '...', '...', '.#.'],
  '-': ['...', '...', '###', '...', '...'],
};

function rgb(hex) {
  const value = parseInt(hex.slice(1), 16);
  return [value >> 16, (value >> 8) & 255, value & 255];
}

class Canvas {
  constructor(width, height, background = '#ffffff') {
    this.width = width;
    this.height = height;
    this.data = Buffer.alloc(width * height * 4);
    this.fillRect(0, 0, width - 1, height - 1, background);
  }

  set(x, y, color) {
    if (x < 0 || y < 0 || x >= this.width || y >= this.height) return;
    const at = (y * this.width + x) * 4;
    const [r, g, b] = rgb(color);
    this.data[at] = r;
    this.data[at + 1] = g;
    this.data[at + 2] = b;
    this.data[at + 3] = 255;
  }

  // Both corners included.
  fillRect(x0, y0, x1, y1, color) {
    for (let y = Math.min(y0, y1); y <= Math.max(y0, y1); y++) {
      for (let x = Math.min(x0, x1); x <= Math.max(x0, x1); x++) this.set(x, y, color);
    }
  }

  // A disc symmetric about its centre pixel, so its pixels average to the centre.
  disc(cx, cy, radius, color) {
    for (let dy = -radius; dy <= radius; dy++) {
      for (let dx = -radius; dx <= radius; dx++) {
        if (dx * dx + dy * dy <= radius * radius + radius) this.set(cx + dx, cy + dy, color);
      }
    }
  }

  // Bresenham's line, both ends included; keep(x, y) may leave pixels out.
  line(x0, y0, x1, y1, color, keep = () => true) {
    const dx = Math.abs(x1 - x0);
    const dy = -Math.abs(y1 - y0);
    const sx = x0 < x1 ? 1 : -1;
    const sy = y0 < y1 ? 1 : -1;
    let error = dx + dy;
    for (let x = x0, y = y0; ;) {
      if (keep(x, y)) this.set(x, y, color);
      if (x === x1 && y === y1) return;
      const twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x += sx;
      }
      if (twice <= dx) {
        error += dx;
        y += sy;
      }
    }
  }

  // Text of digits, '.' and '-', 4 pixels a character; (x, y) is the top-left corner.
  text(x, y, string, color) {
    [...string].forEach((character, k) => {
      glyphs[character].forEach((row, dy) => {
        [...row].forEach((cell, dx) => {
          if (cell === '#') this.set(x + 4 * k + dx, y + dy, color);
        });
      });
    });
  }

  png() {
    const image = new PNG({ width: this.width, height: this.height });
    this.data.copy(image.data);
    return PNG.sync.write(image);
  }
}

module.exports = { Canvas };
