'use strict';

// Tick labels as numbers, from the words of the text layer and the few shapes that
// producers draw beside them instead of text: a minus sign drawn as a bar outside the
// text run, and a power of ten written as two runs ("10" and a raised, smaller "4").
//
// In:  words (words.js) and paths (pdf-drawing.js) of one region.
// Out: [{ value, text, box, cx, cy, angle, size, power }] (power: written as 10^k).
// Cost: quadratic in the numeric words of the region (tick labels: a few dozen).

// A number as charts print it: an optional sign (hyphen, minus or dash), digits with
// optional thousands commas, a decimal part, an exponent; a trailing percent sign.
const numberPattern =
  /^([-+\u2212\u2012\u2013]?)(\d{1,3}(?:,\d{3})+|\d*)(\.\d+)?(?:[eE]([-+\u2212]?\d+))?%?$/;

// A power of ten written out ("10^4", "10^-2", as an SVG's text may spell it).
const powerPattern = /^10\^([-+\u2212]?\d+)$/;

function numberOf(text) {
  const power = powerPattern.exec(text.trim());
  if (power) return 10 ** Number(power[1].replace('\u2212', '-'));
  const m = numberPattern.exec(text.trim());
  if (!m || (m[2] === '' && m[3] === undefined)) return null;
  const sign = m[1] === '' || m[1] === '+' ? '' : '-';
  const exponent = m[4] === undefined ? '' : `e${m[4].replace('\u2212', '-')}`;
  const value = Number(`${sign}${m[2].replace(/,/g, '') || '0'}${m[3] ?? ''}${exponent}`);
  return Number.isFinite(value) ? value : null;
}

const radians = (degrees) => (degrees * Math.PI) / 180;

// A word's frame: along its baseline and up from it, in page points.
function frameOf(word) {
  const bx = Math.cos(radians(word.angle));
  const by = -Math.sin(radians(word.angle));
  return {
    along: (x, y) => x * bx + y * by,
    up: (x, y) => x * by - y * bx,
    baseline: -word.base,
  };
}

function corners(box) {
  return [
    [box[0], box[1]],
    [box[2], box[1]],
    [box[0], box[3]],
    [box[2], box[3]],
  ];
}

function extent(box, project) {
  const values = corners(box).map(([x, y]) => project(x, y));
  return [Math.min(...values), Math.max(...values)];
}

// A minus drawn as a shape: a flat bar a third to a whole em long, at the height of a
// digit's middle (between 0.15 and 0.55 em above the baseline), ending at most 0.6 em
// before the digits.
function minusBarFor(word, bars) {
  const f = frameOf(word);
  const em = word.size;
  return bars.find((bar) => {
    const [a0, a1] = extent(bar.box, f.along);
    const [u0, u1] = extent(bar.box, f.up);
    const length = a1 - a0;
    const middle = (u0 + u1) / 2 - f.baseline;
    const gap = word.start - a1;
    return (
      u1 - u0 < 0.15 * em &&
      length > 0.3 * em &&
      length < 1.0 * em &&
      middle > 0.15 * em &&
      middle < 0.55 * em &&
      gap > -0.1 * em &&
      gap < 0.6 * em
    );
  });
}

// Paths that could be a minus bar: one straight subpath, not curved, flat.
function barShapes(paths) {
  return paths.filter(
    (p) =>
      p.subpaths.length === 1 &&
      !p.subpaths[0].curved &&
      p.subpaths[0].points.length <= 10 &&
      Math.min(p.box[2] - p.box[0], p.box[3] - p.box[1]) < 3,
  );
}

// A raised, smaller number just after "10" is its exponent.
function exponentOf(word, others) {
  if (word.text !== '10') return null;
  const f = frameOf(word);
  const em = word.size;
  return others.find((o) => {
    if (o === word || o.angle !== word.angle || !(o.size < 0.95 * em)) return false;
    const rise = -o.base - f.baseline;
    const start = Math.min(...corners(o.box).map(([x, y]) => f.along(x, y)));
    return (
      start - word.end > -0.1 * em &&
      start - word.end < 0.5 * em &&
      rise > 0.2 * em &&
      rise < 0.9 * em
    );
  });
}

function union(a, b) {
  return [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
}

function labelOf(word, text, box, power) {
  return {
    value: power === null ? numberOf(text) : 10 ** power,
    text,
    box,
    cx: (box[0] + box[2]) / 2,
    cy: (box[1] + box[3]) / 2,
    angle: word.angle,
    size: word.size,
    power: power !== null,
    word,
  };
}

function numericLabels(words, paths) {
  const bars = barShapes(paths);
  const signed = words
    .filter((w) => numberOf(w.text) !== null)
    .map((w) => {
      const bar = /^\d/.test(w.text) ? minusBarFor(w, bars) : undefined;
      return bar ? { ...w, text: `-${w.text}`, box: union(w.box, bar.box) } : w;
    });
  const exponents = new Set();
  const labels = [];
  for (const w of signed) {
    const exponent = exponentOf(w, signed);
    if (exponent) {
      exponents.add(exponent);
      const power = numberOf(exponent.text);
      labels.push(labelOf(w, `10^${exponent.text}`, union(w.box, exponent.box), power));
    }
  }
  for (const w of signed) {
    if (exponents.has(w) || labels.some((l) => l.word === w)) continue;
    labels.push(labelOf(w, w.text, w.box, null));
  }
  return labels;
}

module.exports = { numericLabels, numberOf, frameOf };
