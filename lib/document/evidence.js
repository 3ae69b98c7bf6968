'use strict';

// Error bars and box plots of a vector panel, read as the strokes they are drawn of. A
// box is a rectangle with a median stroke across its full width, whiskers from its
// edges along its middle (caps across their far ends) and outlier markers on that
// middle beyond them. A whisker is a straight stroke along one axis through a mark's
// centre (a marker's, a bar's far end); its caps are short strokes across its ends.
//
// In:  units (legend.js unitsOf) of a panel's data, the label size (em), the largest
//      marker size (points).
// Out: straightOf(unit) -> { unit, vertical, across, from, to, length } or null;
//      findBoxes -> { series: [{ color, kind: 'box plot', vertical, boxes, points }],
//      taken: Set of units }, a box in page points with y downward: { position, min,
//      q1, median, q3, max (min: the end below, or on the left), mean (NaN when none
//      is drawn), outliers, width }; capsOf -> Set of cap units;
//      attachWhiskers(series, units, em) -> the series with pixelLower, pixelUpper
//      (vertical whiskers: the end below, the end above; NaN where none is drawn),
//      pixelLeft, pixelRight, and the set of the whiskers and caps it took.
// Cost: n log n in the units (marks and strokes are looked up in sorted order).
const { rectangle, markerCentre, polygonVertices, lean } = require('./shapes');
const { sortedIndex, gridIndex, coverIndex } = require('./sorted');

// Coordinates that producers write for one point (a whisker's x, its marker's centre)
// each rounded on its own agree within a twentieth of an em: R's 0.01 pt grid puts
// them 0.01 pt apart, a tenth of a point is a hundredth of a 10 pt em.
const onLine = 0.05;
// A cap spans less than a quarter of the panel (ggplot2's default is nine tenths of the
// space between two categories, and a chart has at least a few).
const capShare = 0.25;

// The lengths the readers work in: the agreement of coordinates (tol), the largest
// marker and the longest cap, from the label size and the panel's larger side.
function scaleOf(em, size, markerLimit) {
  // Lookups run over cells of an em: a cap or a whisker spans a few of them.
  return { tol: onLine * em, marker: markerLimit, cap: capShare * size, cell: Math.max(em, 1e-3) };
}

// A stroke of two or more points that all lie on one line along an axis (a segment, a
// cap written as three points, a median drawn there and back).
function straightOf(u) {
  const s = u.subpath;
  if (s.curved || s.points.length < 4) return null;
  const [x0, y0, x1, y1] = u.box;
  const length = Math.max(x1 - x0, y1 - y0);
  if (!(length > 0)) return null;
  if (x1 - x0 <= lean * length)
    return { unit: u, vertical: true, across: (x0 + x1) / 2, from: y0, to: y1, length };
  if (y1 - y0 <= lean * length)
    return { unit: u, vertical: false, across: (y0 + y1) / 2, from: x0, to: x1, length };
  return null;
}

function isMarkerShape(u, limit) {
  const [w, h] = [u.box[2] - u.box[0], u.box[3] - u.box[1]];
  if (w > limit || h > limit || (w === 0 && h === 0)) return false;
  return u.subpath.closed || u.subpath.curved || u.fill !== null;
}

// The caps across a stroke's ends: perpendicular straight strokes no longer than a
// cap, each holding one of its ends.
function capsAt(s, index, { tol, cap: limit }) {
  const out = [];
  const other = s.vertical ? index.horizontal : index.vertical;
  for (const end of [s.from, s.to]) {
    for (const c of other.through(s.across, end, tol)) {
      if (c !== s && c.length <= limit) out.push({ cap: c, end });
    }
  }
  return out;
}

// Straight strokes by orientation, looked up by their across coordinate and either end
// (from(a0, a1, e0, e1): across in [a0, a1], from in [e0, e1]), or as those passing
// within tol of a point (through(along, across, tol)).
function strokeIndex(straights, cell) {
  const of = (vertical) => {
    const list = straights.filter((s) => s.vertical === vertical);
    const [from, to] = ['from', 'to'].map((end) =>
      gridIndex(list, (s) => [s.across, s[end]], cell),
    );
    const cover = coverIndex(list, (s) => [s.across, s.from, s.across, s.to], cell);
    return {
      from,
      to,
      through: (along, across, tol) => cover(across - tol, across + tol, along - tol, along + tol),
    };
  };
  return { vertical: of(true), horizontal: of(false) };
}

// The units that are caps of some stroke (taken out before markers are grouped: a cap
// drawn as a filled line marker, or as three points, would look like one).
function capsOf(units, scale) {
  const straights = units.map(straightOf).filter(Boolean);
  const index = strokeIndex(straights, scale.cell);
  const caps = new Set();
  for (const s of straights) for (const { cap } of capsAt(s, index, scale)) caps.add(cap.unit);
  return caps;
}

// One box on a body, for one orientation (vertical: whiskers along y), or null when no
// median runs across it or no whisker leaves it.
function boxOn(body, vertical, index, markers, scale) {
  const { tol } = scale;
  const [x0, y0, x1, y1] = body.r;
  const [a0, a1] = vertical ? [x0, x1] : [y0, y1];
  const [l0, l1] = vertical ? [y0, y1] : [x0, x1];
  const centre = (a0 + a1) / 2;
  const median = medianOf(
    body,
    index[vertical ? 'horizontal' : 'vertical'],
    [a0, a1],
    [l0, l1],
    tol,
  );
  if (!median) return null;
  const along = index[vertical ? 'vertical' : 'horizontal'];
  const low = along
    .to(centre - tol, centre + tol, l0 - tol, l0 + tol)
    .find((s) => s.from < l0 - tol);
  const high = along
    .from(centre - tol, centre + tol, l1 - tol, l1 + tol)
    .find((s) => s.to > l1 + tol);
  if (!low && !high) return null;
  const ends = [low ? low.from : l0, high ? high.to : l1];
  const taken = [body.unit, ...body.twins, median.unit];
  for (const w of [low, high].filter(Boolean)) {
    taken.push(w.unit);
    for (const { cap } of capsAt(w, index, scale)) taken.push(cap.unit);
  }
  // Markers on the middle: beyond the whiskers, outliers; between them, the mean.
  const outliers = [];
  let mean = NaN;
  for (const m of markers(centre - tol, centre + tol)) {
    const v = vertical ? m.centre[1] : m.centre[0];
    if (v < ends[0] - tol || v > ends[1] + tol) outliers.push(v);
    else if (v > ends[0] + tol && v < ends[1] - tol) mean = v;
    else continue;
    taken.push(...m.units);
  }
  outliers.sort((a, b) => a - b);
  // Page y grows downward: a vertical box's minimum is its lower end, the larger y.
  const [min, q1, q3, max] = vertical ? [ends[1], l1, l0, ends[0]] : [ends[0], l0, l1, ends[1]];
  return {
    box: {
      position: centre,
      min,
      q1,
      median: median.across,
      q3,
      max,
      mean,
      outliers: vertical ? outliers.reverse() : outliers,
      width: a1 - a0,
    },
    taken,
  };
}

// Marker shapes by their centre (a fill and its outline on one centre are one marker).
function markerIndex(units, limit) {
  const byCentre = new Map();
  for (const u of units) {
    if (straightOf(u) || !isMarkerShape(u, limit)) continue;
    const c = markerCentre(u.subpath, u.box, u.path.origin);
    const k = `${Math.round(c[0] * 1000)}:${Math.round(c[1] * 1000)}`;
    if (!byCentre.has(k)) byCentre.set(k, { centre: c, units: [] });
    byCentre.get(k).units.push(u);
  }
  const markers = [...byCentre.values()];
  return {
    vertical: sortedIndex(markers, (m) => m.centre[0]),
    horizontal: sortedIndex(markers, (m) => m.centre[1]),
  };
}

// Rectangles with some extent both ways, one record a rectangle (a fill and its outline
// drawn apart are one body).
// The median across a body: a stroke over its full width, anywhere from one edge to the
// other; across a notched body, a stroke centred on it over the waist (at least 0.3 of
// the width: matplotlib's and R's waists are a half), strictly between the edges.
function medianOf(body, across, [a0, a1], [l0, l1], tol) {
  const near = (a, b) => Math.abs(a - b) <= tol;
  const centre = (a0 + a1) / 2;
  if (!body.notched)
    return across.from(l0 - tol, l1 + tol, a0 - tol, a0 + tol).find((s) => near(s.to, a1));
  return across
    .from(l0 + tol, l1 - tol, a0 - tol, centre)
    .find(
      (s) => near((s.from + s.to) / 2, centre) && s.to <= a1 + tol && s.length >= 0.3 * (a1 - a0),
    );
}

// A notched box: a polygon of ten corners (two notches of three and four corners of its
// box), the box's four corners among them.
function notchedBox(subpath, tol) {
  if (subpath.curved) return null;
  const vertices = polygonVertices(subpath);
  if (vertices.length !== 10) return null;
  const xs = vertices.map((v) => v[0]);
  const ys = vertices.map((v) => v[1]);
  const r = [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
  const corner = (x, y) =>
    vertices.some((v) => Math.abs(v[0] - x) <= tol && Math.abs(v[1] - y) <= tol);
  const corners =
    corner(r[0], r[1]) && corner(r[2], r[1]) && corner(r[0], r[3]) && corner(r[2], r[3]);
  return corners ? r : null;
}

function bodiesOf(units, tol) {
  const bodies = new Map();
  for (const u of units) {
    const rect = rectangle(u.subpath);
    const notch = rect ? null : notchedBox(u.subpath, tol);
    const r = rect ?? notch;
    if (!r || r[2] - r[0] <= tol || r[3] - r[1] <= tol) continue;
    const k = r.map((v) => Math.round(v / tol)).join(':');
    if (bodies.has(k)) bodies.get(k).twins.push(u);
    else bodies.set(k, { r, unit: u, twins: [], notched: notch !== null });
  }
  return [...bodies.values()];
}

// An open box's colour is its outline's; a filled one's, its fill.
function bodyColor(u) {
  return u.fill !== null && u.fill !== '#ffffff' ? u.fill : (u.stroke ?? u.fill);
}

function findBoxes(units, scale) {
  const { tol } = scale;
  const index = strokeIndex(units.map(straightOf).filter(Boolean), scale.cell);
  const markers = markerIndex(units, scale.marker);
  const taken = new Set();
  const series = new Map();
  for (const body of bodiesOf(units, tol)) {
    if (taken.has(body.unit)) continue;
    const found = [true, false]
      .map((vertical) => ({
        vertical,
        read: boxOn(body, vertical, index, markers[vertical ? 'vertical' : 'horizontal'], scale),
      }))
      .find((f) => f.read);
    if (!found) continue;
    found.read.taken.forEach((u) => taken.add(u));
    const color = bodyColor(body.unit);
    const k = `${color}:${found.vertical}`;
    if (!series.has(k))
      series.set(k, { color, kind: 'box plot', vertical: found.vertical, boxes: [] });
    series.get(k).boxes.push(found.read.box);
  }
  const out = [...series.values()].map((s) => {
    const boxes = s.boxes.sort((a, b) => a.position - b.position);
    const points = boxes.map((b) => (s.vertical ? [b.position, b.median] : [b.median, b.position]));
    return { ...s, boxes, points };
  });
  return { series: out, taken };
}

// Whiskers through the marks of marker and bar series: per point the whisker ends on
// either side of its centre. A stroke through a centre is a whisker; one that ends at
// the centre only when a cap stands across its other end (a line's segment from one
// marker to the next does not).
function attachWhiskers(series, units, scale) {
  const { tol } = scale;
  const straights = units.map(straightOf).filter(Boolean);
  const index = strokeIndex(straights, scale.cell);
  const marks = series.flatMap((s, si) => s.points.map((p, pi) => ({ p, si, pi, color: s.color })));
  const byPoint = gridIndex(marks, (m) => m.p, scale.cell);
  const ends = new Map();
  const taken = new Set();
  for (const s of straights) {
    const [a0, a1, e0, e1] = [s.across - tol, s.across + tol, s.from - tol, s.to + tol];
    const candidates = s.vertical ? byPoint(a0, a1, e0, e1) : byPoint(e0, e1, a0, a1);
    if (!candidates.length) continue;
    const middle = (s.from + s.to) / 2;
    const along = (m) => (s.vertical ? m.p[1] : m.p[0]);
    candidates.sort(
      (a, b) =>
        Number(b.color === s.unit.color) - Number(a.color === s.unit.color) ||
        Math.abs(along(a) - middle) - Math.abs(along(b) - middle),
    );
    const mark = candidates[0];
    const v = along(mark);
    const caps = capsAt(s, index, scale);
    const capped = (end) => caps.some((c) => c.end === end);
    const atFrom = Math.abs(v - s.from) <= tol;
    const atTo = Math.abs(v - s.to) <= tol;
    if ((atFrom && !capped(s.to)) || (atTo && !capped(s.from))) continue;
    // A marker and a line vertex of one colour on one point (a line with its markers)
    // both carry the whisker.
    const same = candidates.filter(
      (m) =>
        m.color === mark.color &&
        Math.hypot(m.p[0] - mark.p[0], m.p[1] - mark.p[1]) <= tol &&
        (m === mark || m.si !== mark.si),
    );
    for (const m of same) {
      const k = `${m.si}:${m.pi}`;
      if (!ends.has(k)) ends.set(k, { vertical: [], horizontal: [] });
      const sides = ends.get(k)[s.vertical ? 'vertical' : 'horizontal'];
      if (!atFrom) sides.push(s.from);
      if (!atTo) sides.push(s.to);
    }
    taken.add(s.unit);
    caps.forEach((c) => taken.add(c.cap.unit));
  }
  const withBars = series.map((s, si) => {
    const fields = {};
    const fill = (name, pick, vertical) => {
      const values = s.points.map((p, pi) => {
        const e = ends.get(`${si}:${pi}`);
        const centre = vertical ? p[1] : p[0];
        const side = e ? e[vertical ? 'vertical' : 'horizontal'].filter(pick(centre)) : [];
        return side.length ? pickFar(side, centre) : NaN;
      });
      if (values.some(Number.isFinite)) fields[name] = values;
    };
    const below = (c) => (v) => v > c;
    const above = (c) => (v) => v < c;
    fill('pixelLower', below, true);
    fill('pixelUpper', above, true);
    fill('pixelLeft', above, false);
    fill('pixelRight', below, false);
    return { ...s, ...fields };
  });
  return { series: withBars, taken };
}

// The far end of a side's whisker pieces (a whisker drawn in two halves gives two).
function pickFar(values, centre) {
  return values.reduce((a, b) => (Math.abs(b - centre) > Math.abs(a - centre) ? b : a));
}

module.exports = { straightOf, findBoxes, capsOf, attachWhiskers, scaleOf };
