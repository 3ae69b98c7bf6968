'use strict';

// Marks of a series under a translucent legend. A legend drawn over the plot with a face of
// some opacity (matplotlib's: white at 0.8) leaves the marks beneath it showing at the rest
// of their strength: one shade of the series colour over the face, the whiskers under it
// that shade too. The series' mask leaves the legend out, so these marks are found here.
// A marker is a solid shape as wide as the series' markers, of the shade where the
// legend's text does not cover it; whiskers and glyphs are strokes. The legend's own
// swatch is the full colour, its text grey: neither is the shade.

const channels = [0, 1, 2];

function pixelAt(image, x, y) {
  const at = 4 * (y * image.width + x);
  return channels.map((c) => image.data[at + c]);
}

function medianOf(values) {
  const sorted = Float64Array.from(values).sort();
  return sorted[sorted.length >> 1];
}

// The legend's face: the median colour of its box (its face is most of it).
function faceOf(image, [x0, y0, x1, y1]) {
  const samples = channels.map(() => []);
  for (let y = y0; y <= y1; y++) {
    for (let x = x0; x <= x1; x++) {
      const p = pixelAt(image, x, y);
      for (const c of channels) samples[c].push(p[c]);
    }
  }
  return channels.map((c) => medianOf(samples[c]));
}

// Per pixel of the box (row by row), the strength of the series colour over the face (NaN
// off the line between the two by more than JPEG's noise: other ink, the grey
// anti-aliasing of the text among it), and whether it is the legend's text (grey ink far
// from the face).
function pixelsOf(image, [x0, y0, x1, y1], face, rgb) {
  const d = channels.map((c) => rgb[c] - face[c]);
  const square = d.reduce((sum, v) => sum + v * v, 0);
  const n = (x1 - x0 + 1) * (y1 - y0 + 1);
  const strength = new Float64Array(n).fill(NaN);
  const text = new Uint8Array(n);
  let i = 0;
  for (let y = y0; y <= y1; y++) {
    for (let x = x0; x <= x1; x++, i++) {
      const p = pixelAt(image, x, y);
      const q = channels.map((c) => p[c] - face[c]);
      const t = channels.reduce((sum, c) => sum + q[c] * d[c], 0) / square;
      if (Math.hypot(...channels.map((c) => q[c] - t * d[c])) <= 16) strength[i] = t;
      text[i] = Math.max(...p) - Math.min(...p) < 36 && Math.hypot(...q) > 96 ? 1 : 0;
    }
  }
  return { strength, text };
}

// The shade of the hidden marks: the most common strength between a tenth and six tenths
// (fainter is the face's noise, stronger the anti-aliased swatch), when it covers half a
// marker at least.
function shadeOf(strength, markerPixels) {
  const bins = new Array(30).fill(0);
  for (const t of strength) if (t >= 0.1 && t < 0.6) bins[Math.floor(t / 0.02)]++;
  const peak = bins.indexOf(Math.max(...bins));
  return bins[peak] * 2 >= markerPixels ? (peak + 0.5) * 0.02 : null;
}

// The chamfer distance (3-4, in thirds of a pixel) of each pixel of the mask to the
// nearest pixel outside it: two passes over the box.
function distances(mask, width, height) {
  const out = Float64Array.from(mask, (v) => (v ? Infinity : 0));
  const at = (x, y) => (x < 0 || y < 0 || x >= width || y >= height ? 0 : out[y * width + x]);
  const pass = (ys, xs, s) => {
    for (const y of ys) {
      for (const x of xs) {
        const i = y * width + x;
        if (out[i] === 0) continue;
        out[i] = Math.min(
          out[i],
          at(x - s, y) + 3,
          at(x, y - s) + 3,
          at(x - s, y - s) + 4,
          at(x + s, y - s) + 4,
        );
      }
    }
  };
  const up = Array.from({ length: height }, (_, k) => k);
  const right = Array.from({ length: width }, (_, k) => k);
  pass(up, right, 1);
  pass(up.reverse(), right.reverse(), -1);
  return Float64Array.from(out, (v) => v / 3);
}

// Centres of the solid shapes: the pixels of the shade (text drawn over it counted in)
// deeper than half a marker's radius from its edge (whiskers and glyphs are strokes a
// pixel or two wide), a group of them a mark where the shade itself covers a quarter of
// the marker's area around their middle (the legend's text may cover the rest).
function solidCentres({ shade, text, width, height }, [x0, y0], markerPixels) {
  const mask = Uint8Array.from(shade, (v, i) => v | text[i]);
  const radius = Math.sqrt(markerPixels / Math.PI);
  const depth = distances(mask, width, height);
  const deep = Uint8Array.from(depth, (v) => (v >= 0.5 * radius ? 1 : 0));
  const seen = new Uint8Array(deep.length);
  const centres = [];
  for (let start = 0; start < deep.length; start++) {
    if (!deep[start] || seen[start]) continue;
    const stack = [start];
    seen[start] = 1;
    let [count, sx, sy] = [0, 0, 0];
    while (stack.length) {
      const i = stack.pop();
      const [x, y] = [i % width, Math.floor(i / width)];
      [count, sx, sy] = [count + 1, sx + x, sy + y];
      for (const [nx, ny] of [
        [x + 1, y],
        [x - 1, y],
        [x, y + 1],
        [x, y - 1],
      ]) {
        const j = ny * width + nx;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || !deep[j] || seen[j]) continue;
        seen[j] = 1;
        stack.push(j);
      }
    }
    const [cx, cy] = [sx / count, sy / count];
    if (shadeAround(shade, width, height, cx, cy, radius) * 4 >= markerPixels) {
      const [mx, my] = middleOfShade(shade, width, height, cx, cy, radius);
      centres.push([x0 + mx, y0 + my]);
    }
  }
  return centres;
}

// The middle of the shade around (cx, cy) each way: of the rows holding it within a radius
// across and a radius and a half along, and of the columns likewise. The deepest pixels
// lie where the text covers the marker too; the marker's own extent is its middle.
function middleOfShade(shade, width, height, cx, cy, radius) {
  // rows: the extent along y (a, rows) of the shade within the band across x (b), or along x.
  const extent = (along, across, rows) => {
    let [first, last] = [Infinity, -Infinity];
    for (let a = Math.ceil(along - 1.5 * radius); a <= Math.floor(along + 1.5 * radius); a++) {
      for (let b = Math.ceil(across - radius); b <= Math.floor(across + radius); b++) {
        const [x, y] = rows ? [b, a] : [a, b];
        if (x < 0 || y < 0 || x >= width || y >= height || !shade[y * width + x]) continue;
        [first, last] = [Math.min(first, a), Math.max(last, a)];
      }
    }
    return first <= last ? (first + last) / 2 : along;
  };
  return [extent(cx, cy, false), extent(cy, cx, true)];
}

function shadeAround(shade, width, height, cx, cy, radius) {
  let count = 0;
  for (let y = Math.floor(cy - radius); y <= Math.ceil(cy + radius); y++) {
    for (let x = Math.floor(cx - radius); x <= Math.ceil(cx + radius); x++) {
      const inside = x >= 0 && y >= 0 && x < width && y < height;
      if (inside && Math.hypot(x - cx, y - cy) <= radius && shade[y * width + x]) count++;
    }
  }
  return count;
}

// { xs, ys, shade, face } of the marks of colour rgb under the legend box, or null.
// markerPixels: the series' typical marker area.
function marksUnderLegend(image, box, rgb, markerPixels) {
  if (!box || !(markerPixels > 0)) return null;
  const face = faceOf(image, box);
  const { strength, text } = pixelsOf(image, box, face, rgb);
  const t = shadeOf(strength, markerPixels);
  if (t === null) return null;
  const shade = Uint8Array.from(strength, (s) => (Math.abs(s - t) <= 0.06 ? 1 : 0));
  const [width, height] = [box[2] - box[0] + 1, box[3] - box[1] + 1];
  const centres = solidCentres({ shade, text, width, height }, box, markerPixels);
  if (centres.length === 0) return null;
  return {
    xs: Float64Array.from(centres, (c) => c[0]),
    ys: Float64Array.from(centres, (c) => c[1]),
    shade: channels.map((c) => face[c] + t * (rgb[c] - face[c])),
    face,
  };
}

module.exports = { marksUnderLegend };
