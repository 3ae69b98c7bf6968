'use strict';

// The simple shapes a chart is built of, read off a drawing's paths: straight
// segments (ticks, frame lines, gridlines, error bars), axis-aligned rectangles
// (frames, backgrounds, bars) and small closed or curved shapes (markers).
//
// In:  paths as pdf-drawing.js or svg-drawing.js give them.
// Out: segments(paths) -> [{ x0, y0, x1, y1 (sorted), length, vertical, horizontal,
//      color, path }]; rectangle(subpath) -> [x0, y0, x1, y1] or null;
//      markerCentre(subpath, box, origin) -> [x, y], where a marker's data point sits.
// Cost: linear in the path points.

// A segment is vertical or horizontal when it leans by less than this share of its
// length (producers round each end on its own; a thousandth is far above that).
const lean = 1e-3;

function segmentOf(subpath, path) {
  const p = subpath.points;
  if (p.length !== 4 || subpath.curved) return null;
  const [ax, ay, bx, by] = p;
  const length = Math.hypot(bx - ax, by - ay);
  return {
    x0: Math.min(ax, bx),
    y0: Math.min(ay, by),
    x1: Math.max(ax, bx),
    y1: Math.max(ay, by),
    length,
    vertical: Math.abs(bx - ax) <= lean * length,
    horizontal: Math.abs(by - ay) <= lean * length,
    color: path.stroke,
    path,
  };
}

// Every stroked two-point subpath, and the edges of stroked polylines that run
// straight along one axis (a frame drawn as one polyline).
function segments(paths) {
  const out = [];
  for (const path of paths) {
    if (path.stroke === null || path.inText) continue;
    for (const subpath of path.subpaths) {
      const s = segmentOf(subpath, path);
      if (s) out.push(s);
    }
  }
  return out;
}

// The box of a subpath that traces an axis-aligned rectangle (four corners, the first
// repeated or the path closed), else null.
function rectangle(subpath) {
  if (subpath.curved) return null;
  const p = subpath.points;
  let n = p.length / 2;
  if (n === 5 && p[0] === p[8] && p[1] === p[9]) n = 4;
  if (n !== 4) return null;
  const xs = [p[0], p[2], p[4], p[6]];
  const ys = [p[1], p[3], p[5], p[7]];
  const x0 = Math.min(...xs);
  const x1 = Math.max(...xs);
  const y0 = Math.min(...ys);
  const y1 = Math.max(...ys);
  const tol = lean * Math.max(x1 - x0, y1 - y0, 1e-9);
  const onEdge = xs.every(
    (x, i) =>
      (Math.abs(x - x0) <= tol || Math.abs(x - x1) <= tol) &&
      (Math.abs(ys[i] - y0) <= tol || Math.abs(ys[i] - y1) <= tol),
  );
  // Consecutive corners share an x or a y: the four points go round the rectangle.
  const round = [0, 1, 2, 3].every((i) => {
    const j = (i + 1) % 4;
    return Math.abs(xs[i] - xs[j]) <= tol || Math.abs(ys[i] - ys[j]) <= tol;
  });
  return onEdge && round ? [x0, y0, x1, y1] : null;
}

function boxOfPoints(points) {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < points.length; i += 2) {
    x0 = Math.min(x0, points[i]);
    x1 = Math.max(x1, points[i]);
    y0 = Math.min(y0, points[i + 1]);
    y1 = Math.max(y1, points[i + 1]);
  }
  return [x0, y0, x1, y1];
}

// The box of several subpaths' points.
function boxOfSubpaths(subpaths) {
  const box = [Infinity, Infinity, -Infinity, -Infinity];
  for (const { points } of subpaths) {
    const [x0, y0, x1, y1] = boxOfPoints(points);
    box[0] = Math.min(box[0], x0);
    box[1] = Math.min(box[1], y0);
    box[2] = Math.max(box[2], x1);
    box[3] = Math.max(box[3], y1);
  }
  return box;
}

// The distinct vertices of a closed polygon (its closing vertex, written again, once).
function polygonVertices(subpath) {
  const p = subpath.points;
  const n = p.length / 2;
  const last = n > 1 && p[0] === p[2 * n - 2] && p[1] === p[2 * n - 1] ? n - 1 : n;
  return Array.from({ length: last }, (_, i) => [p[2 * i], p[2 * i + 1]]);
}

// Where a marker's data point sits in its drawing. A marker defined once and placed at
// each point (a PDF form, an SVG <use>) has it at its origin, when that lies in the
// middle half of its box (a figure placed as a form has its origin far from any marker).
// Otherwise a curve (a circle) and every shape symmetric about its box centre have it
// there; a polygon is drawn about its centre, the mean of its vertices (R's triangles,
// equilateral, and gnuplot's stand with their centroid on the point), with two
// triangles of their own: matplotlib's, whose box is square, at their box's centre, and
// those of gnuplot's cairo terminals, 0.79 as high as wide, one half-width below their
// apex (measured on their output: 3.80 pt high over 4.80 pt wide, the point 2.40 pt from
// the apex). A fiftieth of the ratio tells each from the others after rounding.
function markerCentre(subpath, box, origin) {
  const [w, h] = [box[2] - box[0], box[3] - box[1]];
  const middle = [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2];
  if (
    origin &&
    Math.abs(origin[0] - middle[0]) <= w / 4 &&
    Math.abs(origin[1] - middle[1]) <= h / 4
  )
    return origin;
  if (subpath.curved || !subpath.closed) return middle;
  const vertices = polygonVertices(subpath);
  if (vertices.length < 3 || vertices.length > 8) return middle;
  if (vertices.length === 3) {
    const ratio = Math.min(w, h) / Math.max(w, h);
    if (Math.abs(ratio - 1) < 0.02) return middle;
    if (Math.abs(ratio - cairoTriangle) < 0.02) return belowApex(vertices, box);
  }
  const mean = (k) => vertices.reduce((sum, v) => sum + v[k], 0) / vertices.length;
  return [mean(0), mean(1)];
}

const cairoTriangle = 19 / 24;

// The point one half-width from a triangle's apex, towards its base (the apex is the
// vertex alone on its side of the box).
function belowApex(vertices, box) {
  const [w, h] = [box[2] - box[0], box[3] - box[1]];
  const upright = h < w;
  const k = upright ? 1 : 0;
  const tol = 1e-3 * Math.max(w, h);
  const lone = vertices.find(
    (v) => vertices.filter((u) => Math.abs(u[k] - v[k]) <= tol).length === 1,
  );
  if (!lone) return [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2];
  const half = (upright ? w : h) / 2;
  const towards = Math.abs(lone[k] - box[k]) < Math.abs(lone[k] - box[k + 2]) ? 1 : -1;
  const along = lone[k] + towards * half;
  return upright ? [(box[0] + box[2]) / 2, along] : [along, (box[1] + box[3]) / 2];
}

module.exports = {
  segments,
  rectangle,
  boxOfPoints,
  boxOfSubpaths,
  markerCentre,
  polygonVertices,
  lean,
};
