'use strict';

// Horizontal bars read by the readers of vertical bars: the chart turned a quarter turn
// counter-clockwise, so that each bar stands on its base at the bottom, and what is read
// there turned back. Pixel (x, y) of a W-wide image is pixel (y, W - 1 - x) of the turned
// one. Turning the image costs one pass over its pixels.

function turnedImage({ width, height, data }) {
  const count = width * height;
  const bytes = data.byteOffset % 4 === 0 ? data : Uint8Array.from(data.subarray(0, count * 4));
  const from = new Uint32Array(bytes.buffer, bytes.byteOffset, count);
  const to = new Uint32Array(count);
  // Turned row r holds column W - 1 - r of the image, read top to bottom.
  for (let y = 0; y < height; y++) {
    const row = y * width;
    for (let x = 0; x < width; x++) to[(width - 1 - x) * height + y] = from[row + x];
  }
  return { width: height, height: width, data: new Uint8Array(to.buffer) };
}

function quarterTurn(width) {
  const flip = (v) => width - 1 - v;
  const box = ([x0, y0, x1, y1]) => [y0, flip(x1), y1, flip(x0)];
  const flipped = (list) => list && Float64Array.from(list, flip);

  // The mask's blob table, seven numbers a blob: box, pixel count, centroid.
  function blobs(table) {
    const out = new Float64Array(table.length);
    for (let i = 0; i + 6 < table.length; i += 7) {
      out.set(box(Array.prototype.slice.call(table, i, i + 4)), i);
      out[i + 4] = table[i + 4];
      out[i + 5] = table[i + 6];
      out[i + 6] = flip(table[i + 5]);
    }
    return out;
  }

  return {
    image: turnedImage,
    layout: (layout) => ({
      ...layout,
      width: layout.height,
      height: layout.width,
      inner: box(layout.inner),
      gridlines: layout.gridlines.map((g) => ({ ...g, box: box(g.box) })),
    }),
    mask: (mask) => ({ ...mask, blobs: blobs(mask.blobs) }),
    points: ({ pixelX, pixelY }) => ({
      pixelX: Float64Array.from(pixelY),
      pixelY: flipped(pixelX),
    }),
    // Evidence read on the turned chart, back on the chart: the turned y runs against x,
    // so a turned whisker's lower end is the bar's left end and its upper end the right.
    back: (found) => {
      const p = found.points;
      return {
        ...found,
        horizontalBars: true,
        points: {
          pixelX: flipped(p.pixelY),
          pixelY: p.pixelX,
          pixelLeft: flipped(p.pixelLower),
          pixelRight: flipped(p.pixelUpper),
          pixelUpper: p.pixelLeft ?? null,
          pixelLower: p.pixelRight ?? null,
          ...(p.pixelBase ? { pixelBase: flipped(p.pixelBase) } : {}),
        },
      };
    },
  };
}

module.exports = { quarterTurn };
