'use strict';

// Bars as a peer reads them: each column (for horizontal bars, each row) from the common
// baseline out to the last coloured pixel of its bar. Walking out from the baseline and
// stepping over short gaps, a gridline drawn over a bar (or a line over a histogram)
// cannot cut it, and ink of the series colour that does not stand on the baseline (a
// legend swatch, a title, tick labels) is left out. The pixels between the baseline and
// the bar's end are filled.
// Cost: linear in the pixels plus the extent of the mask (counting sorts).
const { extentOf } = require('./pixel-boxes');

// Per line (column for vertical bars): the positions across it, ascending.
function linesOf({ xs, ys }, vertical) {
  const along = vertical ? xs : ys;
  const across = vertical ? ys : xs;
  const { low, high } = extentOf(along);
  const starts = new Int32Array(high - low + 2);
  for (const v of along) starts[v - low + 1]++;
  for (let i = 1; i < starts.length; i++) starts[i] += starts[i - 1];
  const fill = starts.slice(0, -1);
  const values = new Float64Array(along.length);
  // Row-major input lists each column's ys, and each row's xs, in ascending order.
  for (let i = 0; i < along.length; i++) values[fill[along[i] - low]++] = across[i];
  return { low, starts, values };
}

function mostCommon(values) {
  const counts = new Map();
  let best = null;
  for (const v of values) {
    const count = (counts.get(v) || 0) + 1;
    counts.set(v, count);
    if (best === null || count > counts.get(best)) best = v;
  }
  return best;
}

// From the baseline end of a line, the far end of its run, stepping over gaps of at most
// maxGap pixels and over longer gaps that other ink fills (occluded(at, from, to));
// null when the line does not reach the baseline.
function runFromBase(values, from, to, line, rule) {
  if (from === to) return null;
  const { vertical, baseline, maxGap, occluded } = rule;
  const base = vertical ? values[to - 1] : values[from];
  if (Math.abs(base - baseline) > 2) return null;
  const bridges = (a, b) => b - a <= maxGap + 1 || (occluded && occluded(line, a + 1, b - 1));
  let end = base;
  let inside = 1;
  if (vertical) {
    for (let i = to - 2; i >= from && bridges(values[i], end); i--, inside++) end = values[i];
  } else {
    for (let i = from + 1; i < to && bridges(end, values[i]); i++, inside++) end = values[i];
  }
  return { base, end, inside };
}

// A bar's top is flat and at least a few lines wide; JPEG and anti-aliasing leave lines
// at its sides whose ends stand apart (a foot beside the bar, a half-covered edge
// between two bins). Runs of adjacent lines with one end level (within a pixel) that are
// at most two lines wide are dropped when every run beside them is wider; a ragged top
// of many narrow runs is kept as it is.
const narrowRun = 2;

function levelRuns(spans, vertical) {
  const end = (s) => (vertical ? s.first : s.last);
  const runs = [];
  for (let i = 0; i < spans.length; i++) {
    const last = runs[runs.length - 1];
    const joins =
      last &&
      spans[i].at === spans[i - 1].at + 1 &&
      Math.abs(end(spans[i]) - end(spans[i - 1])) <= 1;
    if (joins) last.end = i;
    else runs.push({ start: i, end: i, touchesLeft: i > 0 && spans[i].at === spans[i - 1].at + 1 });
  }
  return runs;
}

function withoutNarrowEnds(spans, vertical) {
  const runs = levelRuns(spans, vertical);
  const width = (run) => run.end - run.start + 1;
  const keep = new Uint8Array(spans.length).fill(1);
  runs.forEach((run, k) => {
    if (width(run) > narrowRun) return;
    const left = run.touchesLeft ? runs[k - 1] : null;
    const right = runs[k + 1]?.touchesLeft ? runs[k + 1] : null;
    if ((left && width(left) <= narrowRun) || (right && width(right) <= narrowRun)) return;
    keep.fill(0, run.start, run.end + 1);
  });
  return spans.filter((_, i) => keep[i]);
}

// Pixel lists in row-major order from per-line spans [first, last] across.
function rowMajor(spans, vertical) {
  let total = 0;
  for (const s of spans) total += s.last - s.first + 1;
  const xs = new Float64Array(total);
  const ys = new Float64Array(total);
  if (!vertical) {
    let k = 0;
    for (const s of spans) {
      for (let x = s.first; x <= s.last; x++, k++) {
        xs[k] = x;
        ys[k] = s.at;
      }
    }
    return { xs, ys };
  }
  let top = Infinity;
  let bottom = -Infinity;
  for (const s of spans) {
    top = Math.min(top, s.first);
    bottom = Math.max(bottom, s.last);
  }
  // Counting sort by row; columns come in ascending x, so each row stays in x order.
  const starts = new Int32Array(bottom - top + 2);
  for (const s of spans) {
    starts[s.first - top]++;
    starts[s.last - top + 1]--;
  }
  const rowCounts = new Int32Array(bottom - top + 1);
  let open = 0;
  for (let y = 0; y < rowCounts.length; y++) rowCounts[y] = open += starts[y];
  const fill = new Int32Array(rowCounts.length);
  for (let y = 1; y < rowCounts.length; y++) fill[y] = fill[y - 1] + rowCounts[y - 1];
  for (const s of spans) {
    for (let y = s.first; y <= s.last; y++) {
      const k = fill[y - top]++;
      xs[k] = s.at;
      ys[k] = y;
    }
  }
  return { xs, ys };
}

// Returns null when no bar stands on the baseline, else the filled bar pixels, the
// baseline, the share of the mask's pixels they hold and, per line on the baseline, its
// far end (`spans`).
// rule: { vertical, maxGap, occluded } (occluded optional).
function baselineColumns(pixels, rule) {
  const { vertical } = rule;
  const n = pixels.xs.length;
  if (n === 0) return null;
  const { low, starts, values } = linesOf(pixels, vertical);
  const lines = starts.length - 1;
  const bases = [];
  for (let i = 0; i < lines; i++) {
    if (starts[i] < starts[i + 1]) {
      bases.push(vertical ? values[starts[i + 1] - 1] : values[starts[i]]);
    }
  }
  const baseline = mostCommon(bases);
  const spans = [];
  let inside = 0;
  for (let i = 0; i < lines; i++) {
    const run = runFromBase(values, starts[i], starts[i + 1], low + i, { ...rule, baseline });
    if (!run) continue;
    inside += run.inside;
    // A line one pixel long is the blended seam between the axis and another ink.
    if (run.end === run.base) continue;
    const [first, last] = vertical ? [run.end, run.base] : [run.base, run.end];
    spans.push({ at: low + i, first, last });
  }
  const bars = withoutNarrowEnds(spans, vertical);
  if (bars.length === 0) return null;
  return { pixels: rowMajor(bars, vertical), baseline, share: inside / n, spans: bars };
}

module.exports = { baselineColumns, rowMajor };
