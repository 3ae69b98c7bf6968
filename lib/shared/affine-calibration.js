'use strict';

// Calibration of a rotated or sheared scan from three or four clicked points of known
// value: the affine map value = A * pixel + b (six numbers) that fits them best in least
// squares, exact for three points. Where the axes are parallel to the image edges it is
// the two-point calibration of each axis; where they are not, each value depends on both
// pixel coordinates. On a log axis the map gives log10 of the value, so the fit, the map
// and its inverse all work in the decades the axis is drawn in.

// marks: [{ at: [px, py], value: [x, y] }], three or more; log: { x, y }, the axes drawn
// in decades (their values positive). Returns the map
// { x: (px, py) => x, y: (px, py) => y, pixelOf: (x, y) => [px, py], coefficients,
// residual, offsets } or null when the points do not fix one (fewer than three, their
// pixels on one line, their values on one line, or a value not positive on a log axis).
// coefficients: { x: [a, b, c], y: [d, e, f] } with x (or log10 x) = a px + b py + c;
// residual: the root mean square of the values' misfit, in data units (decades on a log
// axis); offsets: each mark's distance in pixels from where the map puts its value.
function affineCalibration(marks, log = {}) {
  if (marks.length < 3) return null;
  const drawn = marks.map(({ value: [x, y] }) => [
    log.x ? Math.log10(x) : x,
    log.y ? Math.log10(y) : y,
  ]);
  if (!drawn.flat().every(Number.isFinite)) return null;
  // The normal equations of [px, py, 1] -> value, one 3 x 3 system per value coordinate.
  const rows = marks.map(({ at: [px, py] }) => [px, py, 1]);
  const gram = [0, 1, 2].map((i) => [0, 1, 2].map((j) => sum(rows, (r) => r[i] * r[j])));
  const fit = (k) =>
    solve3(
      gram,
      [0, 1, 2].map((i) => sum(rows, (r, n) => r[i] * drawn[n][k])),
    );
  const coefficients = { x: fit(0), y: fit(1) };
  if (!coefficients.x || !coefficients.y) return null;
  const map = affineMap(coefficients, log);
  if (!map) return null;
  const misfit = (at, n) => {
    const [u, v] = map.drawnAt(...at);
    return (u - drawn[n][0]) ** 2 + (v - drawn[n][1]) ** 2;
  };
  const residual = Math.sqrt(sum(marks, ({ at }, n) => misfit(at, n)) / marks.length);
  const offsets = marks.map(({ at, value }) =>
    Math.hypot(...map.pixelOf(...value).map((p, i) => p - at[i])),
  );
  return { x: map.x, y: map.y, pixelOf: map.pixelOf, coefficients, residual, offsets };
}

// The map of coefficients as affineCalibration gives them, and its inverse; null when
// the map folds the plane onto a line (no value fixes a pixel).
function affineMap(coefficients, log = {}) {
  const [a, b, c] = coefficients.x;
  const [d, e, f] = coefficients.y;
  const det = a * e - b * d;
  if (!(Math.abs(det) > 1e-12 * (Math.abs(a) + Math.abs(b)) * (Math.abs(d) + Math.abs(e))))
    return null;
  const drawnAt = (px, py) => [a * px + b * py + c, d * px + e * py + f];
  const x = (px, py) => valueOf(a * px + b * py + c, log.x);
  const y = (px, py) => valueOf(d * px + e * py + f, log.y);
  const pixelOf = (vx, vy) => {
    const u = (log.x ? Math.log10(vx) : vx) - c;
    const v = (log.y ? Math.log10(vy) : vy) - f;
    return [(e * u - b * v) / det, (a * v - d * u) / det];
  };
  return { x, y, pixelOf, drawnAt };
}

// A checked affine calibration ({ points, coefficients, ... }) for pixels counted from
// (dx, dy): a panel cut out of a figure.
function movedAffine(affine, dx, dy) {
  if (!affine) return affine;
  const moved = ([a, b, c]) => [a, b, c + a * dx + b * dy];
  return {
    ...affine,
    points: affine.points.map((p) => ({ ...p, px: p.px - dx, py: p.py - dy })),
    coefficients: { x: moved(affine.coefficients.x), y: moved(affine.coefficients.y) },
  };
}

// How far points placed at pixels [[px, py], ...] lie from their map (offsets, in pixels):
// the worst, and whether it is beyond what a click is trusted to, a hundredth of the
// points' spread (a tick mark's width on a chart of a few hundred pixels). Four points
// that miss one map share the miss out evenly, so no one of them can be blamed.
function affineMiss(pixels, offsets) {
  const spread = Math.max(
    ...pixels.flatMap((a) => pixels.map((b) => Math.hypot(a[0] - b[0], a[1] - b[1]))),
  );
  const worst = Math.max(...offsets);
  return { worst, beyond: worst > spread / 100 };
}

const valueOf = (drawn, log) => (log ? 10 ** drawn : drawn);

function sum(list, term) {
  return list.reduce((total, item, i) => total + term(item, i), 0);
}

// Cramer's rule on a 3 x 3 system; null when it is singular (the points on one line),
// judged against the scale of the matrix so that large pixel coordinates do not hide it.
function solve3(m, v) {
  const det = (a) =>
    a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
    a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
    a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  const d = det(m);
  const scale = m[0][0] * m[1][1] * m[2][2];
  if (!(Math.abs(d) > 1e-9 * Math.abs(scale))) return null;
  return [0, 1, 2].map((k) => det(m.map((row, i) => row.map((c, j) => (j === k ? v[i] : c)))) / d);
}

module.exports = { affineCalibration, affineMap, movedAffine, affineMiss };
