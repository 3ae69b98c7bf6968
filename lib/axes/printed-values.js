'use strict';

// Values printed on bars (a label over each bar's top, as chart programs write them), read
// by the OCR as a check on the values read from the bars' pixels. A bar's label is the
// band of text ink just above its top, within two font heights of it; the font height is
// that of the axes' tick labels. The check is made only when most bars carry a number.
const { textDarkness } = require('./ink');
const { readLabels } = require('./label-reader');
const { parseLabelNumber } = require('./label-number');

// Ink at least this far from the background is text: anti-aliased glyph edges and light
// gridlines are fainter.
const textInk = 96;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function fontHeightOf(axesLayout) {
  const heights = axesLayout.sides.flatMap((side) => side.labels.map((b) => b.y1 - b.y0 + 1));
  return heights.length ? median(heights) : null;
}

// The columns of text ink in row y between x0 and x1, or null.
function inkColumns(image, background, y, x0, x1) {
  let left = Infinity;
  let right = -Infinity;
  for (let x = x0; x <= x1; x++) {
    if (textDarkness(image, background, x, y) > textInk) {
      left = Math.min(left, x);
      right = Math.max(right, x);
    }
  }
  return left <= right ? [left, right] : null;
}

// The box of the text band above (cx, top), or null: the first rows of ink met going up,
// as tall as a line of text (half to one and a half font heights).
function labelBox(image, background, cx, top, font, ceiling) {
  const x0 = Math.round(cx - 2 * font);
  const x1 = Math.round(cx + 2 * font);
  let bottom = null;
  let box = null;
  for (let y = Math.round(top) - 2; y >= ceiling && y > Math.round(top) - 3 * font; y--) {
    const run = inkColumns(image, background, y, x0, x1);
    if (run) {
      bottom ??= y;
      box = {
        x0: Math.min(box?.x0 ?? run[0], run[0]),
        y0: y,
        x1: Math.max(box?.x1 ?? run[1], run[1]),
        y1: bottom,
      };
    } else if (box) break;
    else if (y < Math.round(top) - 2 * font) return null;
  }
  if (!box) return null;
  const height = box.y1 - box.y0 + 1;
  return height >= 0.5 * font && height <= 1.5 * font ? box : null;
}

// Half a unit in the last digit printed: "7.5" stands for 7.45 to 7.55.
function roundingOf(text) {
  const decimals = /[.,](\d+)/.exec(text)?.[1].length ?? 0;
  return 0.5 * 10 ** -decimals;
}

// bars: { pixelX, pixelY (the tops), x, y (values read) }; pixelSize(i): one pixel of bar i
// in data units. Resolves to null, or to { printed, warnings }: the number printed on each
// bar (NaN where none is read) and a warning for each that disagrees with the value read
// by more than its rounding and one pixel.
async function checkPrintedValues(image, axesLayout, inner, bars, pixelSize) {
  const font = fontHeightOf(axesLayout);
  const n = bars.pixelX.length;
  if (!font || n === 0) return null;
  const background = axesLayout.background;
  const boxes = Array.from(bars.pixelX, (cx, i) =>
    labelBox(image, background, cx, bars.pixelY[i], font, inner[1]),
  );
  const found = boxes.filter(Boolean);
  if (found.length * 2 < n) return null;
  const texts = await readLabels(image, background, found);
  const printed = new Float64Array(n).fill(NaN);
  const warnings = [];
  let read = 0;
  boxes.forEach((box, i) => {
    if (!box) return;
    const text = texts[found.indexOf(box)];
    const number = parseLabelNumber(text);
    if (!number || number.power) return;
    read++;
    printed[i] = number.value;
    const off = Math.abs(number.value - bars.y[i]);
    if (off > roundingOf(text) + pixelSize(i)) {
      warnings.push(
        `the bar at x ${Number(bars.x[i].toPrecision(6))}: printed ${text}, its top reads ${Number(bars.y[i].toPrecision(4))}`,
      );
    }
  });
  return read * 2 >= n ? { printed, warnings } : null;
}

module.exports = { checkPrintedValues };
