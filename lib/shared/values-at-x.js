'use strict';

// Values of a function-like line at chosen x: the points ordered along x, and y at each
// chosen x by linear interpolation between the two traced points around it (NaN outside
// the traced range, where there is nothing to interpolate between).

// "start:stop:step" (a regular step, stop included when it falls on a step) or "x1,x2,..."
// to the list of x; null when the text is neither.
function parseAtX(text) {
  const numbers = (parts) => (parts.every((p) => /\S/.test(p)) ? parts.map(Number) : null);
  if (text.includes(':')) {
    const parts = numbers(text.split(':'));
    if (!parts || parts.length !== 3 || !parts.every(Number.isFinite)) return null;
    const [start, stop, step] = parts;
    if (!(step > 0) || stop < start) return null;
    const count = Math.floor((stop - start) / step + 1e-9) + 1;
    // A step per index, not a running sum, so the tenth value of 0:1:0.1 is 1, not 0.99...
    return count > maxValues ? null : Array.from({ length: count }, (_, i) => start + i * step);
  }
  const list = numbers(text.split(','));
  return list && list.every(Number.isFinite) && list.length <= maxValues ? list : null;
}

// More values than any chart has pixels across is a typo (a step of 0.0001).
const maxValues = 100000;

// points: { x, y } lists (data values, NaN kept out); at: the chosen x. Returns { x, y }.
function valuesAtX(points, at) {
  const order = Array.from(points.x, (_, i) => i)
    .filter((i) => Number.isFinite(points.x[i]) && Number.isFinite(points.y[i]))
    .sort((a, b) => points.x[a] - points.x[b]);
  const xs = order.map((i) => points.x[i]);
  const ys = order.map((i) => points.y[i]);
  const y = at.map((x) => {
    if (xs.length === 0 || x < xs[0] || x > xs[xs.length - 1]) return NaN;
    // The first traced x at or past x: binary search over the ordered points.
    let lo = 0;
    let hi = xs.length - 1;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (xs[mid] < x) lo = mid + 1;
      else hi = mid;
    }
    if (xs[lo] === x || lo === 0) return ys[lo];
    const t = (x - xs[lo - 1]) / (xs[lo] - xs[lo - 1]);
    return (1 - t) * ys[lo - 1] + t * ys[lo];
  });
  return { x: [...at], y };
}

module.exports = { parseAtX, valuesAtX };
