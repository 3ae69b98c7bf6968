'use strict';

// Helpers for pixel lists: the extent of a coordinate, a stable counting sort, and the
// list with a few boxes (both corners included) left out.

function outside(boxes) {
  return (x, y) => !boxes.some((b) => x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1);
}

// Pixels outside the boxes, in their order (row-major stays row-major). Linear in the
// pixels times the few boxes left out.
function pixelsOutside({ xs, ys }, boxes) {
  const keep = outside(boxes);
  const kept = [];
  for (let i = 0; i < xs.length; i++) if (keep(xs[i], ys[i])) kept.push(i);
  return {
    xs: Float64Array.from(kept, (i) => xs[i]),
    ys: Float64Array.from(kept, (i) => ys[i]),
  };
}

function extentOf(values) {
  let low = Infinity;
  let high = -Infinity;
  for (const v of values) {
    if (v < low) low = v;
    if (v > high) high = v;
  }
  return { low, high };
}

// The indices of `order` sorted by their whole-number keys, stably. Linear in the
// indices plus the keys' extent.
function countingOrder(keys, order) {
  const { low, high } = extentOf(keys);
  const next = new Int32Array(high - low + 2);
  for (const k of keys) next[k - low + 1]++;
  for (let k = 1; k < next.length; k++) next[k] += next[k - 1];
  const out = new Int32Array(order.length);
  for (const i of order) out[next[keys[i] - low]++] = i;
  return out;
}

module.exports = { pixelsOutside, extentOf, countingOrder };
