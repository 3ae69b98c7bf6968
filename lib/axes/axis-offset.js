'use strict';

// Where the scale or offset label of a shortened axis stands: above the top end of a y axis
// (left or right), below the right end of the x axis' labels. Returns, per side index, the
// text box that stands there, or null.
function nearX(box, x) {
  const h = box.y1 - box.y0 + 1;
  return x >= box.x0 - 2 * h && x <= box.x1 + 2 * h;
}

function offsetBoxes(layout) {
  const { frame, sides } = layout;
  // A tick label of another axis (x labels along the top) is no scale label; a lone text
  // beside a spine is no axis' labels, and may be one.
  const labels = new Set(
    sides
      .filter((s) => s.labels.length >= 2)
      .flatMap((s) => s.labels.map((b) => `${b.x0},${b.y0},${b.x1},${b.y1}`)),
  );
  const texts = layout.texts.filter((b) => !labels.has(`${b.x0},${b.y0},${b.x1},${b.y1}`));
  const above = (x) =>
    texts.find((b) => b.y1 < frame.y0 && b.y1 >= frame.y0 - 3 * (b.y1 - b.y0 + 1) && nearX(b, x));
  const bottomLabels = sides[0].labels;
  const labelsEnd = bottomLabels.length ? Math.max(...bottomLabels.map((b) => b.y1)) : frame.y1;
  const below = texts.find(
    (b) =>
      b.y0 > labelsEnd &&
      b.y0 - labelsEnd <= 2 * (b.y1 - b.y0 + 1) &&
      Math.abs(b.x1 - frame.x1) <= 2 * (b.y1 - b.y0 + 1),
  );
  return [below || null, above(frame.x0) || null, null, above(frame.x1) || null];
}

module.exports = { offsetBoxes };
