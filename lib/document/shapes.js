'use strict';

// The simple shapes a chart is built of, read off a drawing's paths: straight
// segments (ticks, frame lines, gridlines, error bars), axis-aligned rectangles
// (frames, backgrounds, bars) and small closed or curved shapes (markers).
//
// In:  paths as pdf-drawing.js or svg-drawing.js give them.
// Out: segments(paths) -> [{ x0, y0, x1, y1 (sorted), length, vertical, horizontal,
//      color, path }]; rectangle(subpath) -> [x0, y0, x1, y1] or null.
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

module.exports = { segments, rectangle, boxOfPoints, boxOfSubpaths, lean };
