'use strict';

// The bins of a histogram cut apart, so each is read as one bar. The histogram reading
// joins neighbouring columns until the height jumps, so two neighbouring bins of one
// height (or nearly: a low bin beside another) come back as one point. All bins of a
// histogram share one width, so the bin edges lie on a grid: its step and origin are fitted
// to the edges that show (a jump of the top, a gap), and one column is left out at every
// grid line, which makes each bin a shape of its own.
// In: the baseline columns (spans: `at`, `first` the top row, in ascending `at`).
// Cost: linear in the spans, plus a sort of the edges.
const { rowMajor } = require('./bar-columns');

// A top this much higher or lower than its neighbour's is a bin edge.
const edgeJump = 2;
// Gaps of up to this many columns are one edge (columns dropped at a bin's side).
const edgeGap = 3;
const minBinWidth = 6;
// An edge within this share of the step from a grid line lies on it; most must.
const onGrid = 0.15;
const minOnGrid = 0.75;

// Edges as x positions between columns: column a's left edge is a - 0.5.
function edgesOf(spans) {
  const edges = [spans[0].at - 0.5];
  for (let i = 1; i < spans.length; i++) {
    const gap = spans[i].at - spans[i - 1].at - 1;
    if (gap === 0) {
      if (Math.abs(spans[i].first - spans[i - 1].first) >= edgeJump) edges.push(spans[i].at - 0.5);
    } else if (gap <= edgeGap) {
      edges.push((spans[i].at + spans[i - 1].at) / 2);
    } else {
      edges.push(spans[i - 1].at + 0.5, spans[i].at - 0.5);
    }
  }
  edges.push(spans[spans.length - 1].at + 0.5);
  return edges;
}

function median(values) {
  const sorted = Float64Array.from(values).sort();
  return sorted[sorted.length >> 1];
}

// The step and origin of the grid the edges lie on, or null.
function fitGrid(edges) {
  const distances = [];
  for (let i = 1; i < edges.length; i++) distances.push(edges[i] - edges[i - 1]);
  const rough = median(distances);
  if (!(rough >= minBinWidth)) return null;
  let sum = 0;
  let count = 0;
  for (const d of distances) {
    const k = Math.round(d / rough);
    if (k >= 1 && Math.abs(d / rough - k) <= onGrid * k) {
      sum += d;
      count += k;
    }
  }
  const step = sum / count;
  const origin = edges[0];
  const offsets = edges.map((e) => {
    const k = Math.round((e - origin) / step);
    return e - origin - k * step;
  });
  const fitting = offsets.filter((o) => Math.abs(o) <= onGrid * step);
  if (fitting.length < minOnGrid * edges.length) return null;
  const shift = fitting.reduce((a, b) => a + b, 0) / fitting.length;
  return { step, origin: origin + shift };
}

// The grid lines inside the histogram, each moved to the edge seen near it (a drawn edge
// is exact; the grid only stands in where neighbours share a height).
function binEdges(edges, grid, last) {
  const lines = [];
  let next = 1;
  for (let k = 1; grid.origin + k * grid.step < last; k++) {
    const line = grid.origin + k * grid.step;
    while (next < edges.length && edges[next] < line - onGrid * grid.step) next++;
    const seen = next < edges.length && Math.abs(edges[next] - line) <= onGrid * grid.step;
    lines.push(seen ? edges[next] : line);
  }
  return lines;
}

// Returns null when the edges do not lie on one grid, else the pixels with the columns
// on both sides of every inner bin edge left out, the number of bins and their width.
function cutBins(spans) {
  if (spans.length === 0) return null;
  const edges = edgesOf(spans);
  if (edges.length < 5) return null;
  const grid = fitGrid(edges);
  if (!grid) return null;
  const last = spans[spans.length - 1].at;
  const cut = new Set();
  for (const edge of binEdges(edges, grid, last)) {
    cut.add(Math.round(edge - 0.5));
    cut.add(Math.round(edge + 0.5));
  }
  const kept = spans.filter((s) => !cut.has(s.at));
  return {
    pixels: rowMajor(kept, true),
    bins: Math.round((last + 0.5 - grid.origin) / grid.step),
    binWidth: Number(grid.step.toFixed(1)),
  };
}

module.exports = { cutBins };
