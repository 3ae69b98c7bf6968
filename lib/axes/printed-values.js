'use strict';

// Values printed on bars (a label over each bar's top, or beside a horizontal bar's end,
// as chart programs write them), read by the OCR as a check on the values read from the
// bars' pixels. A bar's label is the text ink just beyond its end, within two font heights
// of it; the font height is that of the axes' tick labels. The check is made only when
// most bars carry a number.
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

const isText = (image, background, x, y) => textDarkness(image, background, x, y) > textInk;

// Whether row y (or column x, along) holds text ink between a and b across it.
function inkAcross(image, background, along, a, b, rows) {
  for (let k = Math.round(a); k <= Math.round(b); k++) {
    if (rows ? isText(image, background, k, along) : isText(image, background, along, k)) {
      return true;
    }
  }
  return false;
}

// A walk over rows (or columns): from `from` by `step` up to `limit`, each line looked at
// between across[0] and across[1]. Its first and last lines holding ink, the first met
// within `reach` lines and the run ending at a gap wider than `gap`; null where none is.
function inkRun(image, background, { from, step, limit, across: [a, b], rows, reach, gap }) {
  let first = null;
  let last = null;
  for (let at = from, empty = 0; step * (limit - at) >= 0; at += step) {
    if (inkAcross(image, background, at, a, b, rows)) {
      first ??= at;
      last = at;
      empty = 0;
    } else if (first === null ? step * (at - from) > reach : ++empty > gap) break;
  }
  return first === null ? null : [Math.min(first, last), Math.max(first, last)];
}

// A line of text is half to one and a half font heights tall.
const textHeight = (y0, y1, font) => y1 - y0 + 1 >= 0.5 * font && y1 - y0 + 1 <= 1.5 * font;

// The label over a vertical bar's top at (cx, top), or null: the rows of ink met going up
// within two font heights, with ink within a font height of the bar's middle (a label is
// centred on its bar); across, the run of ink around the middle whose gaps are narrower
// than half a font height (between letters, not between the labels of neighbouring bars).
function labelAbove(image, background, cx, top, font, ceiling) {
  const up = { from: Math.round(top) - 2, step: -1, limit: ceiling, rows: true };
  const rows = inkRun(image, background, {
    ...up,
    across: [cx - font, cx + font],
    reach: 2 * font,
    gap: 0,
  });
  if (!rows || !textHeight(rows[0], rows[1], font)) return null;
  const side = { from: Math.round(cx), across: rows, rows: false, reach: font / 2, gap: font / 2 };
  const right = inkRun(image, background, { ...side, step: 1, limit: image.width - 1 });
  const left = inkRun(image, background, { ...side, step: -1, limit: 0 });
  if (!right || !left) return null;
  return { x0: left[0], y0: rows[0], x1: right[1], y1: rows[1] };
}

// The label beside a horizontal bar's end at (end, cy), or null: the columns of ink met
// going away from the bar (step 1 rightward, -1 leftward) within two font heights, near
// its middle row, with gaps narrower than half a font height; its rows those of that ink
// around the middle.
function labelBeside(image, background, end, cy, font, step) {
  const columns = inkRun(image, background, {
    from: Math.round(end) + 2 * step,
    step,
    limit: step > 0 ? image.width - 1 : 0,
    across: [cy - font / 4, cy + font / 4],
    rows: false,
    reach: 2 * font,
    gap: font / 2,
  });
  if (!columns) return null;
  const side = { from: Math.round(cy), across: columns, rows: true, reach: font / 2, gap: 0 };
  const down = inkRun(image, background, { ...side, step: 1, limit: image.height - 1 });
  const up = inkRun(image, background, { ...side, step: -1, limit: 0 });
  if (!down || !up || !textHeight(up[0], down[1], font)) return null;
  return { x0: columns[0], y0: up[0], x1: columns[1], y1: down[1] };
}

// Half a unit in the last digit printed: "7.5" stands for 7.45 to 7.55.
function roundingOf(text) {
  const decimals = /[.,](\d+)/.exec(text)?.[1].length ?? 0;
  return 0.5 * 10 ** -decimals;
}

// bars: { pixelX, pixelY (the tops of vertical bars; the ends and middles of horizontal
// ones), x, y (values read), horizontal }; pixelSize(i): one pixel of bar i along its value
// axis in data units. Resolves to null, or to { printed, warnings }: the number printed on
// each bar (NaN where none is read) and a warning for each that disagrees with the value
// read by more than its rounding and one pixel. A horizontal bar's label stands beyond its
// end, on the side away from zero.
async function checkPrintedValues(image, axesLayout, inner, bars, pixelSize) {
  const font = fontHeightOf(axesLayout);
  const n = bars.pixelX.length;
  if (!font || n === 0) return null;
  const background = axesLayout.background;
  const value = bars.horizontal ? bars.x : bars.y;
  const boxes = Array.from(bars.pixelX, (px, i) =>
    bars.horizontal
      ? labelBeside(image, background, px, bars.pixelY[i], font, value[i] < 0 ? -1 : 1)
      : labelAbove(image, background, px, bars.pixelY[i], font, inner[1]),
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
    const off = Math.abs(number.value - value[i]);
    if (off > roundingOf(text) + pixelSize(i)) {
      const [where, at] = bars.horizontal ? ['y', bars.y[i]] : ['x', bars.x[i]];
      const [end, reads] = bars.horizontal ? ['end', bars.x[i]] : ['top', bars.y[i]];
      warnings.push(
        `the bar at ${where} ${Number(at.toPrecision(6))}: printed ${text}, its ${end} reads ${Number(reads.toPrecision(4))}`,
      );
    }
  });
  return read * 2 >= n ? { printed, warnings } : null;
}

module.exports = { checkPrintedValues };
