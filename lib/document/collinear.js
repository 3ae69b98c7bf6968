'use strict';

// The vertices a line's writer left out, taken back where the drawing shows them. cairo
// writes no vertex between two collinear segments, so a data point on a straight run
// between its neighbours is not in the path; when the series also marks its points
// (a marker of the line's colour standing on a segment, away from its ends), the marker
// proves the vertex, and it is put back there, in drawing order. Without a marker the
// line keeps the vertices the file holds.
//
// In:  a line series { color, points } (page points), the panel's marker series, the
//      distance within which a marker's centre lies on the segment (tol, points).
// Out: the line with its restored vertices, `restored` (their count) and `marked`
//      (a marker of its colour stands on each of its vertices: every point it drew is
//      marked, so none left out went unseen).
// Cost: segments x markers of the colour, each marker looked up by its x in sorted order.
const { sortedIndex } = require('./sorted');

function onSegment(p, a, b, tol) {
  const [dx, dy] = [b[0] - a[0], b[1] - a[1]];
  const length2 = dx * dx + dy * dy;
  if (length2 === 0) return null;
  const t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2;
  const reach = tol / Math.sqrt(length2);
  if (t <= reach || t >= 1 - reach) return null;
  const distance = Math.abs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / Math.sqrt(length2);
  return distance <= tol ? t : null;
}

function withMarkedVertices(line, markerSeries, tol) {
  const marks = markerSeries.filter((s) => s.color === line.color).flatMap((s) => s.points);
  if (!marks.length) return { ...line, restored: 0, marked: false };
  const within = sortedIndex(marks, (p) => p[0]);
  const points = [line.points[0]];
  let restored = 0;
  for (let k = 1; k < line.points.length; k++) {
    const [a, b] = [line.points[k - 1], line.points[k]];
    const between = within(Math.min(a[0], b[0]) - tol, Math.max(a[0], b[0]) + tol)
      .map((p) => ({ p, t: onSegment(p, a, b, tol) }))
      .filter((m) => m.t !== null)
      .sort((m, n) => m.t - n.t);
    // The vertex is where the segment passes the marker: the file's own line, exact.
    for (const { t } of between) points.push([a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])]);
    restored += between.length;
    points.push(b);
  }
  const marked = line.points.every((v) =>
    within(v[0] - tol, v[0] + tol).some((p) => Math.hypot(p[0] - v[0], p[1] - v[1]) <= tol),
  );
  return { ...line, points, restored, marked };
}

module.exports = { withMarkedVertices };
