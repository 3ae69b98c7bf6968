'use strict';

// The bar pixels of a mask, when most of its ink stands on one baseline: the columns
// (rows for horizontal bars) walked out from it, so gridlines or a line drawn over the
// bars do not cut them and swatches or labels of the series colour drop out.
const { baselineColumns } = require('./bar-columns');
const { otherInk } = require('./other-ink');

// Most of the mask, not a stray part of it, must stand on the baseline.
const minShare = 0.8;
// A line over a bar hides at most this share of the span along a column.
const longestOcclusion = 0.1;

// True when every pixel from..to of line `line` is ink other than the background, and,
// for a gap longer than `across`, that ink is a line crossing the bar steeply (at most
// `across` pixels wide along the other direction), not a shape of its own such as
// another series' bar behind it. A flatter line leaves a gap no longer than `across`.
function filledWithInk(scene, vertical, across) {
  const isInk = otherInk(scene);
  const at = (line, i) => (vertical ? isInk(line, i) : isInk(i, line));
  const narrow = (line, i) => {
    let width = 1;
    for (let d = 1; width <= across && at(line - d, i); d++) width++;
    for (let d = 1; width <= across && at(line + d, i); d++) width++;
    return width <= across;
  };
  return (line, from, to) => {
    const short = to - from < across;
    for (let i = from; i <= to; i++) if (!at(line, i) || (!short && !narrow(line, i))) return false;
    return true;
  };
}

// scene: { image, background } to bridge occlusions, or undefined.
function onBaseline(pixels, vertical, span, scene) {
  const maxGap = Math.max(3, Math.round(0.015 * span));
  const ink = scene && filledWithInk(scene, vertical, 3 * maxGap);
  const occluded =
    ink && ((line, from, to) => to - from < longestOcclusion * span && ink(line, from, to));
  const columns = baselineColumns(pixels, { vertical, maxGap, occluded });
  return columns && columns.share >= minShare ? columns : null;
}

module.exports = { onBaseline };
