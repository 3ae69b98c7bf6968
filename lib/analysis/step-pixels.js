'use strict';

// The pixels of a step line made ready for the step reading, which reads each column's
// mean height and is thrown by anything else in a column:
// - a short flat piece apart from the line (the sample of a key without a frame) is left
//   out: it shares columns with the line;
// - where another series runs along a level and hides it, the row is filled through the
//   other series' ink (coloured, where gridlines are grey), since one empty column stops
//   the reading from telling any steps apart;
// - pixels in no straight run along either axis (JPEG specks beside a riser) are left out.
// Cost: linear in the pixels and the hidden gaps, plus counting sorts.
const { pixelsOutside, extentOf, countingOrder } = require('./pixel-boxes');
const { otherInk } = require('./other-ink');

// A stretch of a row is hidden by another series when every pixel of it is ink and most
// are coloured (at least this far from grey): gridlines are grey, and JPEG greys the
// pixels where two series meet.
const minChroma = 48;
const colouredShare = 0.8;

function hiddenBy(scene) {
  const isInk = otherInk(scene);
  const { data, width } = scene.image;
  const coloured = (x, y) => {
    const at = 4 * (y * width + x);
    const high = Math.max(data[at], data[at + 1], data[at + 2]);
    return high - Math.min(data[at], data[at + 1], data[at + 2]) >= minChroma;
  };
  return (from, to, y) => {
    let count = 0;
    for (let x = from; x <= to; x++) {
      if (!isInk(x, y)) return false;
      if (coloured(x, y)) count++;
    }
    return count >= colouredShare * (to - from + 1);
  };
}

// Pieces under this share of the pixels and lower than a riser are strays.
const strayShare = 0.1;

function strays(blobs, total, riser) {
  return blobs.filter((b) => b.pixels < strayShare * total && b.y1 - b.y0 + 1 < riser);
}

// Row-major pixels with every gap along a row that other ink fills filled.
function fillHiddenRows({ xs, ys }, hidden) {
  const outX = [];
  const outY = [];
  let filled = 0;
  for (let i = 0; i < xs.length; i++) {
    outX.push(xs[i]);
    outY.push(ys[i]);
    if (i + 1 === xs.length || ys[i + 1] !== ys[i] || xs[i + 1] <= xs[i] + 1) continue;
    if (!hidden(xs[i] + 1, xs[i + 1] - 1, ys[i])) continue;
    for (let x = xs[i] + 1; x < xs[i + 1]; x++, filled++) {
      outX.push(x);
      outY.push(ys[i]);
    }
  }
  return { pixels: { xs: Float64Array.from(outX), ys: Float64Array.from(outY) }, filled };
}

// Per column: pixel count and the rows of its pixels (row-major input keeps them in
// order), for the columns low..high.
function columnsOf({ xs, ys }) {
  const { low, high } = extentOf(xs);
  const rows = Array.from({ length: high - low + 1 }, () => []);
  for (let i = 0; i < xs.length; i++) rows[xs[i] - low].push(ys[i]);
  return { low, rows };
}

// A level hidden where another series runs along it leaves columns with no pixel at all;
// the level of the flat column beside the gap (left, else right) is filled across when
// the other series' ink covers it the whole way.
function fillEmptyColumns(pixels, hidden, flatCount) {
  const { low, rows } = columnsOf(pixels);
  const fill = { xs: [], ys: [] };
  const covered = (levelRows, a, b) => levelRows.every((y) => hidden(a, b, y));
  for (let i = 1; i < rows.length; i++) {
    if (rows[i].length > 0 || rows[i - 1].length === 0) continue;
    let j = i;
    while (j < rows.length && rows[j].length === 0) j++;
    if (j === rows.length) break;
    const [a, b] = [low + i, low + j - 1];
    const level = [rows[i - 1], rows[j]].find((r) => r.length <= flatCount && covered(r, a, b));
    if (level) {
      for (let x = a; x <= b; x++) {
        for (const y of level) {
          fill.xs.push(x);
          fill.ys.push(y);
        }
      }
    }
    i = j;
  }
  return fill;
}

// Beside a riser a thick line's two levels share a column, whose mean then lies between
// them: a flat column holding several runs keeps the one at the level of the nearest
// flat column of one run (up to three columns away, left first). Returns the pixels to drop as "x,y" keys.
function splitLevels(pixels, flatCount) {
  const { low, rows } = columnsOf(pixels);
  const runsOf = (r) => {
    const runs = [];
    for (const y of r) {
      const last = runs[runs.length - 1];
      if (last && y === last[last.length - 1] + 1) last.push(y);
      else runs.push([y]);
    }
    return runs;
  };
  const level = (r) => (r && r.length > 0 && r.length <= flatCount ? runsOf(r) : null);
  const drop = new Set();
  for (let i = 0; i < rows.length; i++) {
    if (rows[i].length > flatCount) continue;
    const runs = runsOf(rows[i]);
    if (runs.length < 2) continue;
    const near = [i - 1, i + 1, i - 2, i + 2, i - 3, i + 3].map((k) => level(rows[k]));
    const side = near.find((r) => r && r.length === 1);
    if (!side) continue;
    const at = (side[0][0] + side[0][side[0].length - 1]) / 2;
    const mid = (run) => Math.abs((run[0] + run[run.length - 1]) / 2 - at);
    const keep = runs.reduce((best, run) => (mid(run) < mid(best) ? run : best));
    for (const run of runs) if (run !== keep) for (const y of run) drop.add(`${low + i},${y}`);
  }
  return drop;
}

// Row-major order of pixel lists by two stable counting sorts (x, then y).
function rowMajorOf(xs, ys) {
  const order = countingOrder(
    ys,
    countingOrder(
      xs,
      Int32Array.from(xs, (_, i) => i),
    ),
  );
  return { xs: Float64Array.from(order, (i) => xs[i]), ys: Float64Array.from(order, (i) => ys[i]) };
}

// Marks pixels in runs of at least minRun along rows (in row-major order) or columns.
function inAxisRuns({ xs, ys }, minRun) {
  const n = xs.length;
  const keep = new Uint8Array(n);
  for (let i = 0; i < n;) {
    let j = i + 1;
    while (j < n && ys[j] === ys[i] && xs[j] === xs[j - 1] + 1) j++;
    if (j - i >= minRun) keep.fill(1, i, j);
    i = j;
  }
  // Column order: a stable sort on x of the row-major pixels.
  const order = countingOrder(
    xs,
    Int32Array.from(xs, (_, i) => i),
  );
  for (let k = 0; k < n;) {
    let j = k + 1;
    while (j < n && xs[order[j]] === xs[order[k]] && ys[order[j]] === ys[order[j - 1]] + 1) j++;
    if (j - k >= minRun) for (let m = k; m < j; m++) keep[order[m]] = 1;
    k = j;
  }
  return keep;
}

// The pixels whose keep flag is set, in their order.
function kept(pixels, keep) {
  const at = [];
  for (let i = 0; i < keep.length; i++) if (keep[i]) at.push(i);
  return {
    xs: Float64Array.from(at, (i) => pixels.xs[i]),
    ys: Float64Array.from(at, (i) => pixels.ys[i]),
  };
}

// One empty column stops the step reading from telling any steps apart, so a column that
// the cleaning emptied and no fill covers gets its pixels back.
function keepEveryColumn({ xs }, keep, covered) {
  const count = new Map();
  for (let i = 0; i < xs.length; i++) count.set(xs[i], (count.get(xs[i]) || 0) + keep[i]);
  for (let i = 0; i < xs.length; i++)
    if (count.get(xs[i]) === 0 && !covered.has(xs[i])) keep[i] = 1;
}

function merged(a, b) {
  if (b.xs.length === 0) return a;
  return rowMajorOf([...a.xs, ...b.xs], [...a.ys, ...b.ys]);
}

// scene: { image, background }; blobs: the mask's pieces; riser: the shortest riser;
// width: the stroke width. Specks go before empty columns are filled, so a column
// holding only specks is filled too.
function stepPixels(pixels, blobs, scene, riser, width) {
  const flatCount = 2 * width + 2;
  const stray = strays(blobs, pixels.xs.length, riser);
  const apart = stray.length ? pixelsOutside(pixels, stray) : pixels;
  const hidden = scene && hiddenBy(scene);
  const rows = hidden ? fillHiddenRows(apart, hidden) : { pixels: apart, filled: 0 };
  const whole = rows.pixels;
  // A column beside a riser holds a level and a few fringe pixels of the riser.
  const split = splitLevels(whole, 2 * flatCount);
  // A speck is shorter than the line is wide twice over; every level and riser is longer.
  const keep = inAxisRuns(whole, flatCount);
  for (let i = 0; i < keep.length; i++) if (split.has(`${whole.xs[i]},${whole.ys[i]}`)) keep[i] = 0;
  const clean = kept(whole, keep);
  const gaps = hidden ? fillEmptyColumns(clean, hidden, flatCount) : { xs: [], ys: [] };
  keepEveryColumn(whole, keep, new Set(gaps.xs));
  const cleaned = kept(whole, keep);
  return {
    pixels: merged(cleaned, gaps),
    strays: stray.length,
    filled: rows.filled + gaps.xs.length,
    specks: whole.xs.length - cleaned.xs.length,
  };
}

module.exports = { stepPixels };
