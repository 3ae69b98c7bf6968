import { ascendingOrder } from './shared/point-order.js';

// Editing the point list (pixel coordinates) while keeping the order the table shows:
// along x or y in data units, or as traced (a line keeps its walk order, so a new point
// goes where it lengthens the line least).
function sortedIndex(points, point, key) {
  const at = points.findIndex((other) => key(other) > key(point));
  return at < 0 ? points.length : at;
}

function cheapestIndex(points, [px, py]) {
  if (points.length < 2) return points.length;
  const dist = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  let best = 0;
  let bestCost = dist([px, py], points[0]);
  for (let i = 1; i <= points.length; i++) {
    const before = points[i - 1];
    const after = points[i];
    const cost = after
      ? dist(before, [px, py]) + dist([px, py], after) - dist(before, after)
      : dist(before, [px, py]);
    if (cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

// A point's data x (or y) under the page's mapping of both pixel coordinates.
const valueKey = (sort, map) => (p) => map.at(p[0], p[1])[sort === 'x' ? 0 : 1];

export function insertPoint(points, point, sort, map) {
  const key = valueKey(sort, map);
  const at = sort === 'none' ? cheapestIndex(points, point) : sortedIndex(points, point, key);
  points.splice(at, 0, point);
  return at;
}

// The order the command prints: by data value, NaN last, ties as they were.
export function orderPoints(points, sort, map) {
  if (sort === 'none') return points;
  const keys = points.map(valueKey(sort, map));
  return ascendingOrder(keys).map((i) => points[i]);
}

export function nearestPoint(points, sx, sy, toScreen, radius = 8) {
  let best = -1;
  let bestDistance = radius;
  (points ?? []).forEach(([px, py], i) => {
    const [x, y] = toScreen(px, py);
    const d = Math.hypot(x - sx, y - sy);
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  });
  return best;
}
