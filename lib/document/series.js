'use strict';

// The data series of one vector panel, by colour, in page points: markers (small
// closed or curved shapes, one point each where the shape is drawn about: the centre of
// its box for every symmetric marker, a 4-curve circle, a 2-curve circle whose control
// points lie outside it, a square; a triangle's centroid, shapes.js), lines (the vertices of stroked open paths, in drawing order) and bars
// (axis-aligned rectangles sharing a base: the centre of the far end); markers and bars
// with the ends of their error bars, and box plots (evidence.js).
//
// In:  units (legend.js unitsOf) of the panel, the panel box, the tick groups' extents,
//      the legend box, the label size (em).
// Out: [{ color, kind: 'markers' | 'line' | 'bars' | 'box plot', points: [[x, y], ...],
//      pixelLower, pixelUpper, pixelLeft, pixelRight (error bars, when drawn), vertical and
//      boxes (box plots) }].
// Cost: n log n in the units.
const { rectangle, markerCentre } = require('./shapes');
const { findBoxes, capsOf, attachWhiskers, scaleOf, straightOf } = require('./evidence');
const { withMarkedVertices } = require('./collinear');
const { sortedIndex } = require('./sorted');

// A marker is smaller than this share of the panel's larger side.
const markerShare = 0.06;
// A background or frame covers at least this share of the panel.
const backgroundShare = 0.25;
// A frame line or gridline runs across at least this share of the panel.
const acrossShare = 0.8;

function inside(box, outer, slack) {
  return (
    box[0] >= outer[0] - slack &&
    box[1] >= outer[1] - slack &&
    box[2] <= outer[2] + slack &&
    box[3] <= outer[3] + slack
  );
}

function overlaps(box, outer) {
  return box[0] <= outer[2] && box[2] >= outer[0] && box[1] <= outer[3] && box[3] >= outer[1];
}

// What belongs to the chart's furniture rather than its data: backgrounds, lines
// across the panel (gridlines, the frame), lines along its edges (axis lines, 'edge':
// or a whisker of a mark on the frame), ticks (short strokes from an edge, inward or
// outward, on any side).
function furnitureOf(u, panel, ticks, em) {
  const [w, h] = [panel[2] - panel[0], panel[3] - panel[1]];
  const [uw, uh] = [u.box[2] - u.box[0], u.box[3] - u.box[1]];
  if (u.fill !== null && uw * uh >= backgroundShare * w * h) return true;
  const straight = u.subpath.points.length === 4 && !u.subpath.curved;
  if (!straight) return false;
  const flat = uw < 1e-3 * w || uh < 1e-3 * h;
  if (flat && (uw >= acrossShare * w || uh >= acrossShare * h)) return true;
  const near = (a, b) => Math.abs(a - b) <= 1e-3 * em;
  const [x0, y0, x1, y1] = u.box;
  const onEdge =
    uw < 1e-3 * w
      ? near(x0, panel[0]) || near(x0, panel[2])
      : near(y0, panel[1]) || near(y0, panel[3]);
  if (flat && onEdge) return 'edge';
  const touches =
    uw < 1e-3 * w
      ? [y0, y1].some((v) => near(v, panel[1]) || near(v, panel[3]))
      : [x0, x1].some((v) => near(v, panel[0]) || near(v, panel[2]));
  if (flat && touches && Math.max(uw, uh) <= 1.5 * em) return true;
  return ticks.some((t) => t.matches(u));
}

function markerGroups(units, limit, em) {
  // Shapes drawn on one centre (a fill then its outline, the two strokes of a cross)
  // are one marker.
  const byCentre = new Map();
  const unitKey = (c) => `${Math.round(c[0] * 1000)}:${Math.round(c[1] * 1000)}`;
  for (const u of units) {
    const [uw, uh] = [u.box[2] - u.box[0], u.box[3] - u.box[1]];
    if (uw > limit || uh > limit || (uw === 0 && uh === 0)) continue;
    if (!(u.subpath.closed || u.subpath.curved || u.subpath.points.length >= 6 || u.fill)) continue;
    const c = markerCentre(u.subpath, u.box, u.path.origin);
    const k = unitKey(c);
    if (!byCentre.has(k)) byCentre.set(k, { centre: c, units: [] });
    byCentre.get(k).units.push(u);
  }
  // One series: one colour and one size of marker, its width and then its height.
  const markers = [...byCentre.values()].map((m, index) => ({ ...sizedMarker(m), index }));
  const groups = splitBy(
    splitBy(
      groupBy(markers, (m) => m.color),
      (m) => m.w,
      em,
    ),
    (m) => m.h,
    em,
  );
  // Each series' markers in drawing order.
  const series = groups.map((group) => {
    const drawn = group.sort((a, b) => a.index - b.index);
    return {
      color: drawn[0].color,
      kind: 'markers',
      points: drawn.map((m) => m.centre),
      units: drawn.flatMap((m) => m.units),
    };
  });
  return withoutHalos(series, em);
}

// A marker's colour is its fill's, unless white (a halo or an open marker's inside);
// its size that of its shapes of that colour.
function sizedMarker(m) {
  const first =
    m.units.find((u) => u.fill && u.fill !== '#ffffff') ??
    m.units.find((u) => u.fill) ??
    m.units[0];
  const color = first.fill ?? first.stroke;
  const own = m.units.filter((u) => (u.fill ?? u.stroke) === color);
  const units = own.length ? own : m.units;
  const w = Math.max(...units.map((u) => u.box[2] - u.box[0]));
  const h = Math.max(...units.map((u) => u.box[3] - u.box[1]));
  return { ...m, color, w, h };
}

function groupBy(items, key) {
  const groups = new Map();
  for (const item of items) {
    const k = key(item);
    if (!groups.has(k)) groups.set(k, []);
    groups.get(k).push(item);
  }
  return [...groups.values()];
}

// Each group split where its sizes, in order, step by more than a twentieth of an em
// (each side rounded to a producer's grid on its own varies by a hundredth of a point).
function splitBy(groups, size, em) {
  const out = [];
  for (const group of groups) {
    const sorted = [...group].sort((a, b) => size(a) - size(b));
    let run = [];
    for (const m of sorted) {
      if (run.length && size(m) - size(run.at(-1)) > 0.05 * em) {
        out.push(run);
        run = [];
      }
      run.push(m);
    }
    out.push(run);
  }
  return out;
}

// A white disc behind each marker of another series (gnuplot draws one under a point
// with error bars, to clear the bar there) is no series: its centres are the others'.
function withoutHalos(groups, em) {
  const byX = sortedIndex(
    groups.filter((g) => g.color !== '#ffffff').flatMap((g) => g.points),
    (c) => c[0],
  );
  const reach = 0.05 * em;
  const near = (p) =>
    byX(p[0] - reach, p[0] + reach).some((c) => Math.hypot(c[0] - p[0], c[1] - p[1]) <= reach);
  return groups.filter((g) => g.color !== '#ffffff' || !g.points.every(near));
}

// Rectangles of one colour that share an edge coordinate are bars standing on it.
function barGroups(units, em) {
  const byColor = new Map();
  for (const u of units) {
    const r = rectangle(u.subpath);
    if (!r || !(u.fill || u.stroke)) continue;
    const color = u.fill ?? u.stroke;
    if (!byColor.has(color)) byColor.set(color, []);
    byColor.get(color).push({ r, u, stroked: u.stroke !== null && u.fill === null });
  }
  const out = [];
  for (const [color, rects] of byColor) {
    const count = (i) => {
      const m = new Map();
      for (const { r } of rects)
        m.set(Math.round(r[i] * 100), (m.get(Math.round(r[i] * 100)) || 0) + 1);
      return Math.max(...m.values());
    };
    const vertical = Math.max(count(1), count(3)) >= Math.max(count(0), count(2));
    // A fill and its outline on one bar are one bar (their centres within a tenth
    // of an em); the stroked outline is exact where its fill may reach a little beyond.
    const centre = (item) => (vertical ? item.r[0] + item.r[2] : item.r[1] + item.r[3]) / 2;
    const sorted = [...rects].sort((a, b) => centre(a) - centre(b));
    const chosen = [];
    for (const item of sorted) {
      const last = chosen[chosen.length - 1];
      if (last && centre(item) - centre(last) < 0.1 * em) {
        if (item.stroked && !last.stroked) chosen[chosen.length - 1] = item;
      } else chosen.push(item);
    }
    const bars = chosen;
    if (bars.length < 2) continue;
    const baseIndex = vertical ? (count(3) >= count(1) ? 3 : 1) : count(0) >= count(2) ? 0 : 2;
    const baseCounts = new Map();
    for (const { r } of bars) baseCounts.set(r[baseIndex], (baseCounts.get(r[baseIndex]) || 0) + 1);
    const [base, standing] = [...baseCounts.entries()].sort((a, b) => b[1] - a[1])[0];
    // Bars differ in length; equal squares in a row are markers.
    const lengths = new Set(
      bars.map(({ r }) => Math.round((vertical ? r[3] - r[1] : r[2] - r[0]) * 100)),
    );
    if (standing < 2 || lengths.size < 2) continue;
    const points = bars.map(({ r }) => {
      if (vertical) {
        const far = Math.abs(r[1] - base) > Math.abs(r[3] - base) ? r[1] : r[3];
        return [(r[0] + r[2]) / 2, far];
      }
      const far = Math.abs(r[0] - base) > Math.abs(r[2] - base) ? r[0] : r[2];
      return [far, (r[1] + r[3]) / 2];
    });
    points.sort((a, b) => (vertical ? a[0] - b[0] : a[1] - b[1]));
    out.push({ color, kind: 'bars', points, units: rects.map((x) => x.u) });
  }
  return out;
}

function lineGroups(units) {
  const byColor = new Map();
  for (const u of units) {
    if (u.stroke === null || u.fill !== null || u.subpath.closed) continue;
    if (u.subpath.ends.length < 4) continue;
    if (!byColor.has(u.stroke)) byColor.set(u.stroke, []);
    const ends = u.subpath.ends;
    for (let i = 0; i < ends.length; i += 2) byColor.get(u.stroke).push([ends[i], ends[i + 1]]);
  }
  return [...byColor.entries()].map(([color, points]) => ({ color, kind: 'line', points }));
}

const whiskerKeys = ['pixelLower', 'pixelUpper', 'pixelLeft', 'pixelRight'];

// A line's whisker ends, from the reading of its vertices as marks, vertex by vertex
// (the line read again may hold a vertex put back, which has none).
function withLineWhiskers(line, whiskered) {
  const read = whiskered.find((s) => s.color === line.color);
  if (!read) return line;
  const at = new Map(read.points.map((p, i) => [`${p[0]}:${p[1]}`, i]));
  const out = { ...line };
  for (const key of whiskerKeys) {
    if (!read[key]) continue;
    out[key] = line.points.map((p) => {
      const i = at.get(`${p[0]}:${p[1]}`);
      return i === undefined ? NaN : read[key][i];
    });
  }
  return out;
}

function reachesFrame([x0, y0, x1, y1], panel, tol) {
  const near = (a, b) => Math.abs(a - b) <= tol;
  const vertical = x1 - x0 < y1 - y0;
  return vertical
    ? [y0, y1].some((v) => near(v, panel[1]) || near(v, panel[3]))
    : [x0, x1].some((v) => near(v, panel[0]) || near(v, panel[2]));
}

function panelSeries(units, { box, ticks, legendBox, em, dropsCollinear = false }) {
  const size = Math.max(box[2] - box[0], box[3] - box[1]);
  // A point on the frame, written to a coarser grid than the frame, may fall a
  // thousandth of a point beyond it; a fiftieth of an em keeps it in.
  const slack = 0.02 * em;
  const reach = [box[0] - slack, box[1] - slack, box[2] + slack, box[3] + slack];
  const plotted = units.filter(
    (u) => overlaps(u.box, reach) && !(legendBox && inside(u.box, legendBox, 0)),
  );
  const furniture = new Map(plotted.map((u) => [u, furnitureOf(u, box, ticks, em)]));
  const data = plotted.filter((u) => !furniture.get(u));
  // A stroke along the frame may be a whisker of a point on the frame, not when it runs
  // into the frame's other edges (a piece of the frame itself).
  const edges = plotted.filter(
    (u) => furniture.get(u) === 'edge' && !reachesFrame(u.box, box, 0.02 * em),
  );
  const limit = markerShare * size;
  const scale = scaleOf(em, size, limit);
  const boxes = findBoxes(data, scale);
  const unboxed = data.filter((u) => !boxes.taken.has(u));
  const bars = barGroups(unboxed, em);
  const barUnits = new Set(bars.flatMap((s) => s.units));
  const rest = unboxed.filter((u) => !barUnits.has(u));
  const caps = capsOf(rest, scale);
  const markers = markerGroups(
    rest.filter((u) => !caps.has(u)),
    limit,
    em,
  );
  const taken = new Set(markers.flatMap((s) => s.units));
  const free = rest.filter((u) => !taken.has(u));
  // A line's vertices may carry error bars too: the lines without the straight strokes,
  // which may be whiskers.
  const lineMarks = lineGroups(free.filter((u) => !straightOf(u)));
  const marks = [...markers, ...bars, ...lineMarks].map((s) => ({
    ...s,
    points: s.points.filter(within),
  }));
  const whiskers = attachWhiskers(marks, [...free, ...edges], scale);
  const drawnLines = lineGroups(free.filter((u) => !whiskers.taken.has(u)));
  const whiskered = whiskers.series.filter((s) => s.kind === 'line');
  const lines = (
    dropsCollinear
      ? drawnLines.map((line) => withMarkedVertices(line, markers, scale.tol))
      : drawnLines
  ).map((line) => withLineWhiskers({ ...line, points: line.points.filter(within) }, whiskered));
  function within(p) {
    return (
      p[0] >= box[0] - slack &&
      p[0] <= box[2] + slack &&
      p[1] >= box[1] - slack &&
      p[1] <= box[3] + slack
    );
  }
  const marked = whiskers.series.filter((s) => s.kind === 'markers');
  const barred = whiskers.series.filter((s) => s.kind === 'bars');
  return [...marked, ...lines, ...barred, ...boxes.series]
    .map(({ units: _u, ...s }) => s)
    .filter((s) => s.points.length > 0);
}

module.exports = { panelSeries };
