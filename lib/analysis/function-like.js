'use strict';

// Whether a line's pixels give one y per x: in each column they form one run, a gap of up
// to the stroke width inside a column bridged (anti-aliasing, a dash's rounded end).
// A sharp peak of a stroke w wide puts two runs in about w columns beside its tip, and a
// stray speck in fewer; a line that turns back over x doubles columns all along the turn.
// So the line is function-like unless some stretch of more than two stroke widths of
// consecutive columns holds two runs.
// In: pixels { xs, ys } in row-major order (y outer), strokeWidth in pixels.
// Cost: linear in the pixels plus the columns they span.
function isFunctionLike({ xs, ys }, strokeWidth) {
  if (xs.length === 0) return false;
  let first = Infinity;
  let last = -Infinity;
  for (const x of xs) [first, last] = [Math.min(first, x), Math.max(last, x)];
  const span = last - first + 1;
  const lastY = new Float64Array(span).fill(NaN);
  const doubled = new Uint8Array(span);
  const gap = Math.max(1, strokeWidth);
  for (let i = 0; i < xs.length; i++) {
    const column = xs[i] - first;
    if (ys[i] - lastY[column] > gap + 1) doubled[column] = 1;
    lastY[column] = ys[i];
  }
  let stretch = 0;
  for (const d of doubled) {
    stretch = d ? stretch + 1 : 0;
    if (stretch > 2 * gap) return false;
  }
  return true;
}

module.exports = { isFunctionLike };
