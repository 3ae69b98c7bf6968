'use strict';

// Statistics of a series mask that tell chart kinds apart, each one linear in the
// pixels: solid columns or rows on a common baseline (bars). The runs along the axes
// (steps), dashes and clusters of dots are measured beside the mask in C++.

function median(values) {
  if (values.length === 0) return 0;
  const sorted = Float64Array.from(values).sort();
  return sorted[sorted.length >> 1];
}

// Per column (vertical) or row (horizontal): pixel count, first and last pixel across.
function profile({ xs, ys }, vertical) {
  const along = vertical ? xs : ys;
  const across = vertical ? ys : xs;
  const lines = new Map();
  for (let i = 0; i < along.length; i++) {
    const key = along[i];
    const value = across[i];
    const line = lines.get(key);
    if (line) {
      line.count++;
      if (value < line.low) line.low = value;
      if (value > line.high) line.high = value;
    } else {
      lines.set(key, { at: key, count: 1, low: value, high: value });
    }
  }
  return [...lines.values()].sort((a, b) => a.at - b.at);
}

// Bars stand on a baseline: most columns (for vertical bars) are solid from their top
// down to one common bottom row. Returns null when they do not, else the bars as
// segments of adjacent columns and how many tops each segment has.
function barShape(pixels, vertical, minLength) {
  const lines = profile(pixels, vertical);
  if (lines.length < 2) return null;
  const solid = lines.filter((line) => line.count >= 0.97 * (line.high - line.low + 1));
  if (solid.length < 0.8 * lines.length) return null;
  // Vertical bars end at their bottom (largest y); horizontal bars start at their left.
  const base = (line) => (vertical ? line.high : line.low);
  const counts = new Map();
  for (const line of lines) counts.set(base(line), (counts.get(base(line)) || 0) + 1);
  const [baseline] = [...counts.entries()].sort((a, b) => b[1] - a[1])[0];
  const onBase = lines.filter((line) => Math.abs(base(line) - baseline) <= 1).length;
  if (onBase < 0.75 * lines.length) return null;
  if (median(lines.map((line) => line.high - line.low + 1)) < minLength) return null;
  const segments = [];
  for (const line of lines) {
    const last = segments[segments.length - 1];
    const top = vertical ? line.low : line.high;
    if (last && line.at === last.end + 1) {
      last.end = line.at;
      if (Math.abs(top - last.top) > 1) last.levels++;
      last.top = top;
    } else {
      segments.push({ start: line.at, end: line.at, top, levels: 1 });
    }
  }
  return { baseline, segments };
}

module.exports = { median, barShape };
