'use strict';

// Calibration of a rotated or sheared scan from three or four clicked points of known
// value: the affine map value = A * pixel + b (six numbers) that fits them best in least
// squares, exact for three points. Where the axes are parallel to the image edges it is
// the two-point calibration of each axis; where they are not, each value depends on both
// pixel coordinates.

// marks: [{ at: [px, py], value: [x, y] }], three or more. Returns the map
// { x: (px, py) => x, y: (px, py) => y, residual } or null when the points do not fix
// one (fewer than three, or all on one line).
function affineCalibration(marks) {
  if (marks.length < 3) return null;
  // The normal equations of [px, py, 1] -> value, one 3 x 3 system per value coordinate.
  const rows = marks.map(({ at: [px, py] }) => [px, py, 1]);
  const gram = [0, 1, 2].map((i) => [0, 1, 2].map((j) => sum(rows, (r) => r[i] * r[j])));
  const fit = (k) =>
    solve3(
      gram,
      [0, 1, 2].map((i) => sum(rows, (r, n) => r[i] * marks[n].value[k])),
    );
  const cx = fit(0);
  const cy = fit(1);
  if (!cx || !cy) return null;
  const x = (px, py) => cx[0] * px + cx[1] * py + cx[2];
  const y = (px, py) => cy[0] * px + cy[1] * py + cy[2];
  const residual = Math.sqrt(
    sum(marks, ({ at, value }) => (x(...at) - value[0]) ** 2 + (y(...at) - value[1]) ** 2) /
      marks.length,
  );
  return { x, y, residual };
}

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

module.exports = { affineCalibration };
