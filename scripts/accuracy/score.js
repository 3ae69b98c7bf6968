'use strict';

// Scores the points found for one series against its truth, in pixel space. A distance
// counts as a share of the axis span in pixels (the plot area's width for x, its height
// for y), so the score does not depend on the calibration.
//   - A found point matches a true point when its x and its y both lie within t of it;
//     each true point takes at most one found point, the closest pairs first.
//   - Point kinds: precision = matched / found, recall = matched / expected.
//   - markers_line: as points over the markers. When the result says how many of its
//     leading points are markers (result.markerCount), those are scored as markers and the
//     rest as the line; otherwise every point found is taken for a marker, since a caller
//     cannot tell the markers from the line's points either.
//   - line: precision = share of found points within t of the true line, recall = the
//     coverage: share of the line's x range (1-pixel columns) with such a point within t.
//   - Mean error: the mean scaled distance of the points matched (or on the line) at 3 %.

const tolerances = Object.freeze({ tight: 0.01, loose: 0.03 });

function spanOf(plotArea) {
  return { width: plotArea.x1 - plotArea.x0, height: plotArea.y1 - plotArea.y0 };
}

function within(dx, dy, t, span) {
  return Math.abs(dx) <= t * span.width && Math.abs(dy) <= t * span.height;
}

function scaledDistance(dx, dy, span) {
  return Math.hypot(dx / span.width, dy / span.height);
}

// One-to-one matching of found to true points within t, closest pairs first.
function matchPoints(found, expected, t, span) {
  const pairs = [];
  found.forEach(([x, y], i) => {
    expected.forEach(([ex, ey], j) => {
      if (within(x - ex, y - ey, t, span)) {
        pairs.push({ i, j, distance: scaledDistance(x - ex, y - ey, span) });
      }
    });
  });
  pairs.sort((a, b) => a.distance - b.distance || a.i - b.i || a.j - b.j);
  const usedFound = new Set();
  const usedExpected = new Set();
  const matches = [];
  for (const pair of pairs) {
    if (usedFound.has(pair.i) || usedExpected.has(pair.j)) continue;
    usedFound.add(pair.i);
    usedExpected.add(pair.j);
    matches.push(pair);
  }
  return matches;
}

function f1(precision, recall) {
  return precision + recall > 0 ? (2 * precision * recall) / (precision + recall) : 0;
}

function mean(values) {
  return values.length ? values.reduce((sum, v) => sum + v, 0) / values.length : NaN;
}

// The true line's vertices bucketed by pixel column, for nearest-vertex queries.
class LineIndex {
  constructor(polyline) {
    this.columns = new Map();
    this.first = Infinity;
    this.last = -Infinity;
    for (const [x, y] of polyline) {
      const column = Math.round(x);
      if (!this.columns.has(column)) this.columns.set(column, []);
      this.columns.get(column).push([x, y]);
      this.first = Math.min(this.first, column);
      this.last = Math.max(this.last, column);
    }
  }

  // The vertex nearest to (x, y) in scaled distance, searching columns outward until
  // the columns alone lie farther than the best vertex so far.
  nearest(x, y, span) {
    let best = { distance: Infinity, dx: Infinity, dy: Infinity };
    const centre = Math.round(x);
    const reach = Math.max(centre - this.first, this.last - centre);
    for (let offset = 0; offset <= reach; offset++) {
      if ((offset - 1) / span.width > best.distance) break;
      for (const column of offset ? [centre - offset, centre + offset] : [centre]) {
        for (const [vx, vy] of this.columns.get(column) || []) {
          const distance = scaledDistance(x - vx, y - vy, span);
          if (distance < best.distance) best = { distance, dx: x - vx, dy: y - vy };
        }
      }
    }
    return best;
  }
}

function scorePoints(found, expected, span) {
  const scores = {};
  for (const [name, t] of Object.entries(tolerances)) {
    const matches = matchPoints(found, expected, t, span);
    const precision = found.length ? matches.length / found.length : 0;
    const recall = expected.length ? matches.length / expected.length : 0;
    scores[name] = { precision, recall, f1: f1(precision, recall), matches };
  }
  return {
    f1Tight: scores.tight.f1,
    f1Loose: scores.loose.f1,
    meanError: mean(scores.loose.matches.map((m) => m.distance)),
  };
}

// Columns of the line's x range that have a found point on the line within t.
function coverage(lineIndex, onLinePoints, t, span) {
  const reach = t * span.width;
  const covered = new Set();
  for (const [x] of onLinePoints) {
    const from = Math.max(lineIndex.first, Math.ceil(x - reach));
    const to = Math.min(lineIndex.last, Math.floor(x + reach));
    for (let c = from; c <= to; c++) covered.add(c);
  }
  return covered.size / (lineIndex.last - lineIndex.first + 1);
}

function scoreLine(found, lineIndex, span) {
  const near = found.map(([x, y]) => lineIndex.nearest(x, y, span));
  const result = {};
  for (const [name, t] of Object.entries(tolerances)) {
    const on = found.filter((_, i) => within(near[i].dx, near[i].dy, t, span));
    const precision = found.length ? on.length / found.length : 0;
    const recall = coverage(lineIndex, on, t, span);
    result[name] = { f1: f1(precision, recall), coverage: recall };
  }
  const onLoose = near.filter((n) => within(n.dx, n.dy, tolerances.loose, span));
  return {
    f1Tight: result.tight.f1,
    f1Loose: result.loose.f1,
    meanError: mean(onLoose.map((n) => n.distance)),
    lineDistance: mean(onLoose.map((n) => n.distance)),
    coverage: result.loose.coverage,
  };
}

// found: [[px, py], ...]; series: its truth record; plotArea: the chart's; markerCount:
// how many leading points are markers, when the result says so.
function scoreSeries(found, series, plotArea, { markerCount } = {}) {
  const span = spanOf(plotArea);
  const expected = series.points.map((p) => [p.px, p.py]);
  const lineIndex = series.polyline ? new LineIndex(series.polyline) : null;
  if (series.kind === 'line') {
    return { found: found.length, expected: null, ...scoreLine(found, lineIndex, span) };
  }
  const split = series.kind === 'markers_line' && Number.isInteger(markerCount);
  const points = split ? found.slice(0, markerCount) : found;
  const score = {
    found: points.length,
    expected: expected.length,
    ...scorePoints(points, expected, span),
  };
  if (lineIndex) {
    const line = scoreLine(split ? found.slice(markerCount) : found, lineIndex, span);
    Object.assign(score, { lineDistance: line.lineDistance, coverage: line.coverage });
  }
  return score;
}

// Mean F1 at 3 % over all series, and per kind; failed series count as 0.
function summarize(rows) {
  const byKind = new Map();
  for (const row of rows) {
    if (!byKind.has(row.kind)) byKind.set(row.kind, []);
    byKind.get(row.kind).push(row.score ? row.score.f1Loose : 0);
  }
  const kinds = [...byKind].map(([kind, values]) => ({
    kind,
    mean: mean(values),
    min: Math.min(...values),
  }));
  kinds.sort((a, b) => a.mean - b.mean);
  return {
    series: rows.length,
    failed: rows.filter((r) => !r.score).length,
    meanF1Loose: mean(rows.map((r) => (r.score ? r.score.f1Loose : 0))),
    meanF1Tight: mean(rows.map((r) => (r.score ? r.score.f1Tight : 0))),
    kinds,
  };
}

module.exports = { tolerances, matchPoints, scoreSeries, summarize, LineIndex };
