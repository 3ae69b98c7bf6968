'use strict';

// Items sorted by a key, and a lookup of those whose key lies within [lo, hi]: the
// strokes or marks near a coordinate, in log n plus what is found (n log n to build).
function sortedIndex(items, key) {
  const order = items.map((_, i) => i).sort((a, b) => key(items[a]) - key(items[b]));
  const keys = order.map((i) => key(items[i]));
  const first = (v) => {
    let lo = 0;
    let hi = keys.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (keys[mid] < v) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  };
  return (lo, hi) => {
    const out = [];
    for (let k = first(lo); k < keys.length && keys[k] <= hi; k++) out.push(items[order[k]]);
    return out;
  };
}

// Points in square cells of one size, and a lookup of the items whose point lies in a
// window: in the cells the window covers plus what they hold, whatever the order of the
// points (a sorted list along one axis would scan every item at a shared level).
function gridIndex(items, pointOf, cell) {
  const cells = new Map();
  const key = (ix, iy) => `${ix}:${iy}`;
  for (const item of items) {
    const [x, y] = pointOf(item);
    const k = key(Math.floor(x / cell), Math.floor(y / cell));
    if (!cells.has(k)) cells.set(k, []);
    cells.get(k).push(item);
  }
  return (x0, x1, y0, y1) => {
    const out = [];
    for (let ix = Math.floor(x0 / cell); ix <= Math.floor(x1 / cell); ix++) {
      for (let iy = Math.floor(y0 / cell); iy <= Math.floor(y1 / cell); iy++) {
        for (const item of cells.get(key(ix, iy)) ?? []) {
          const [x, y] = pointOf(item);
          if (x >= x0 && x <= x1 && y >= y0 && y <= y1) out.push(item);
        }
      }
    }
    return out;
  };
}
module.exports = { sortedIndex, gridIndex, coverIndex };

// Axis-aligned segments in the square cells they pass through, and a lookup of those
// that meet a small window: the caps across a whisker's end, found in the cells at the
// end, however long the caps may be. Memory: the segments' length in cells.
function coverIndex(items, segmentOf, cell) {
  const cells = new Map();
  const key = (ix, iy) => `${ix}:${iy}`;
  for (const item of items) {
    const [x0, y0, x1, y1] = segmentOf(item);
    for (let ix = Math.floor(x0 / cell); ix <= Math.floor(x1 / cell); ix++) {
      for (let iy = Math.floor(y0 / cell); iy <= Math.floor(y1 / cell); iy++) {
        const k = key(ix, iy);
        if (!cells.has(k)) cells.set(k, []);
        cells.get(k).push(item);
      }
    }
  }
  return (x0, x1, y0, y1) => {
    const out = new Set();
    for (let ix = Math.floor(x0 / cell); ix <= Math.floor(x1 / cell); ix++) {
      for (let iy = Math.floor(y0 / cell); iy <= Math.floor(y1 / cell); iy++) {
        for (const item of cells.get(key(ix, iy)) ?? []) {
          const [a0, b0, a1, b1] = segmentOf(item);
          if (a0 <= x1 && a1 >= x0 && b0 <= y1 && b1 >= y0) out.add(item);
        }
      }
    }
    return [...out];
  };
}
