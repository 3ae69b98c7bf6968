'use strict';

// SVG elements that show what the analysis found or left out, drawn over the chart in
// an overlay: everything outside the plot area shaded, the legend hatched out, the
// gridlines, and a series mask as its row runs. Boxes are [x0, y0, x1, y1] with both
// corners included, so a box covers x0 .. x1 + 1 in SVG units.

function boxPath([x0, y0, x1, y1]) {
  return `M${x0},${y0}H${x1 + 1}V${y1 + 1}H${x0}Z`;
}

// result: a digitize result; its selectionArea, when the colour model chose the pixels,
// says what was read.
function excludedOutlines({ width, height, selectionArea }) {
  if (!selectionArea) return [];
  const { plotArea, legend } = selectionArea;
  const parts = [
    `<path class="outside-plot" d="${boxPath([0, 0, width - 1, height - 1])}${boxPath(plotArea)}" fill="#000000" fill-opacity="0.25" fill-rule="evenodd"/>`,
  ];
  if (legend) {
    parts.push(
      `<path class="legend" d="${boxPath(legend)}" fill="#000000" fill-opacity="0.25" stroke="#ff8c00" stroke-width="1.5" stroke-dasharray="3 2"/>`,
    );
  }
  return parts;
}

function gridlineMarks(gridlines) {
  return gridlines.map((g) => {
    const [x0, y0, x1, y1] = g.box;
    return `<rect class="gridline" x="${x0}" y="${y0}" width="${x1 - x0 + 1}" height="${y1 - y0 + 1}" fill="none" stroke="#00c853" stroke-width="0.8"/>`;
  });
}

// The pixels of a mask as one path of row runs (pixels come in row-major order).
function maskPath({ xs, ys }, color) {
  const runs = [];
  for (let i = 0; i < xs.length;) {
    let j = i + 1;
    while (j < xs.length && ys[j] === ys[i] && xs[j] === xs[j - 1] + 1) j++;
    runs.push(`M${xs[i]},${ys[i]}h${j - i}v1h${i - j}z`);
    i = j;
  }
  return `<path class="series" data-color="${color}" d="${runs.join('')}" fill="${color}" fill-opacity="0.35" stroke="#ff00c8" stroke-width="0.4"/>`;
}

module.exports = { excludedOutlines, gridlineMarks, maskPath, boxPath };
