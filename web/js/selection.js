// The pixels a trace will use, worked out on the page's copy of the decoded image so
// the preview follows every change at once: Euclidean RGB distance <= tolerance, fully
// transparent pixels never, inside the region (corners included), outside exclusions.
export function selectionMask(image, { color, tolerance, region, exclude }, mask) {
  const { width, height, data } = image;
  const r = parseInt(color.slice(1, 3), 16);
  const g = parseInt(color.slice(3, 5), 16);
  const b = parseInt(color.slice(5, 7), 16);
  const limit = tolerance * tolerance;
  const out = mask.data;
  out.fill(0);
  const [x0, y0, x1, y1] = region
    ? [
        Math.max(0, Math.ceil(region[0])),
        Math.max(0, Math.ceil(region[1])),
        Math.min(width - 1, Math.floor(region[2])),
        Math.min(height - 1, Math.floor(region[3])),
      ]
    : [0, 0, width - 1, height - 1];
  for (let y = y0; y <= y1; y++) {
    const rects = exclude.filter((rect) => y >= rect[1] && y <= rect[3]);
    for (let x = x0, at = (y * width + x0) * 4; x <= x1; x++, at += 4) {
      if (data[at + 3] === 0) continue;
      const dr = data[at] - r;
      const dg = data[at + 1] - g;
      const db = data[at + 2] - b;
      if (dr * dr + dg * dg + db * db > limit) continue;
      if (rects.length && rects.some((rect) => x >= rect[0] && x <= rect[2])) continue;
      paint(out, at);
    }
  }
}

function paint(out, at) {
  out[at] = 255;
  out[at + 1] = 0;
  out[at + 2] = 200;
  out[at + 3] = 170;
}

// The mask of pixels chosen elsewhere, given as indices y * width + x.
export function paintMask(indices, mask) {
  mask.data.fill(0);
  for (const index of indices) paint(mask.data, index * 4);
}
