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

module.exports = { sortedIndex };
