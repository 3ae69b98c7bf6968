'use strict';

// Tick labels set at 90 degrees beside a y axis (R draws its y labels parallel to the axis):
// the label boxes found for upright text are the glyphs of such a label, stacked along the
// axis. Glyphs of one label stand a small share of the font height apart, labels a tick
// step apart; the boxes of a side are joined into one box per label where they overlap
// across the axis and the gap along it is under half the text's height (the boxes' width
// across the axis, the font height of turned text).
const joinGap = 0.5;

function overlapAcross(a, b) {
  const common = Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0) + 1;
  return common >= 0.5 * Math.min(a.x1 - a.x0 + 1, b.x1 - b.x0 + 1);
}

// boxes: one side's label boxes; returns the joined boxes in order along the axis.
function joinTurnedLabels(boxes) {
  if (boxes.length === 0) return [];
  const sorted = [...boxes].sort((a, b) => a.y0 - b.y0);
  const height = Math.max(...sorted.map((b) => b.x1 - b.x0 + 1));
  const out = [{ ...sorted[0] }];
  for (const box of sorted.slice(1)) {
    const last = out[out.length - 1];
    if (box.y0 - last.y1 - 1 <= joinGap * height && overlapAcross(last, box)) {
      last.x0 = Math.min(last.x0, box.x0);
      last.x1 = Math.max(last.x1, box.x1);
      last.y1 = Math.max(last.y1, box.y1);
    } else {
      out.push({ ...box });
    }
  }
  return out;
}

module.exports = { joinTurnedLabels };
