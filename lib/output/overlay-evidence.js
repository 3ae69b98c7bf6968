'use strict';

// SVG elements that show the evidence read, drawn over the chart in an overlay: each
// error bar from end to end with a tick at each end, the band's edges as two lines, the
// bottom of each stacked segment, and each box (its body from q1 to q3, the median, the
// whiskers to min and max, the mean as a diamond, the outliers as rings). Pixel
// coordinates; a mark sits at the pixel's centre (+0.5).
const colour = '#00a0ff';

const at = (value) => Number((value + 0.5).toFixed(3));

function segment(x1, y1, x2, y2, width = 1.5) {
  if (![x1, y1, x2, y2].every(Number.isFinite)) return '';
  return `<line x1="${at(x1)}" y1="${at(y1)}" x2="${at(x2)}" y2="${at(y2)}" stroke="${colour}" stroke-width="${width}"/>`;
}

// An error bar from its centre to each end that is drawn, with a short tick across the end.
function errorBar(x, y, ends, vertical, tick) {
  return ends
    .filter(Number.isFinite)
    .map((end) =>
      vertical
        ? segment(x, y, x, end) + segment(x - tick, end, x + tick, end)
        : segment(x, y, end, y) + segment(end, y - tick, end, y + tick),
    )
    .join('');
}

// A stacked segment's bottom: across the bar at its base (its left end on horizontal bars).
function segmentBase({ pixelX: xs, pixelY: ys, pixelBase: base, barOrientation }, i, tick) {
  if (barOrientation === 'horizontal')
    return segment(base[i], ys[i] - tick, base[i], ys[i] + tick, 2);
  return segment(xs[i] - tick, base[i], xs[i] + tick, base[i], 2);
}

function pointMarks(result, tick) {
  const parts = [];
  const { pixelX: xs, pixelY: ys } = result;
  const band = result.settings?.kind === 'band';
  for (let i = 0; i < xs.length; i++) {
    if (result.pixelLower && !band) {
      parts.push(errorBar(xs[i], ys[i], [result.pixelLower[i], result.pixelUpper[i]], true, tick));
    }
    if (result.pixelLeft) {
      parts.push(errorBar(xs[i], ys[i], [result.pixelLeft[i], result.pixelRight[i]], false, tick));
    }
    if (result.pixelBase) parts.push(segmentBase(result, i, tick));
  }
  if (band) parts.push(edgeLine(xs, result.pixelLower), edgeLine(xs, result.pixelUpper));
  return parts.filter(Boolean).map((p) => `<g class="evidence">${p}</g>`);
}

// A band's edge through the points that have one.
function edgeLine(xs, edges) {
  const vertices = [];
  for (let i = 0; i < xs.length; i++) {
    if (Number.isFinite(edges[i])) vertices.push(`${at(xs[i])},${at(edges[i])}`);
  }
  return vertices.length > 1
    ? `<polyline class="band-edge" points="${vertices.join(' ')}" fill="none" stroke="${colour}" stroke-width="1.5" stroke-dasharray="4 2"/>`
    : '';
}

function boxMarks(box, vertical) {
  // Across (u) and along (v) the value axis, to image x, y.
  const xy = (u, v) => (vertical ? [u, v] : [v, u]);
  const line = (u1, v1, u2, v2, width) => segment(...xy(u1, v1), ...xy(u2, v2), width);
  const half = box.width / 2;
  const [p, w] = [box.position, half];
  const parts = [
    line(p - w, box.q1, p + w, box.q1),
    line(p - w, box.q3, p + w, box.q3),
    line(p - w, box.q1, p - w, box.q3),
    line(p + w, box.q1, p + w, box.q3),
    line(p - w, box.median, p + w, box.median, 2.5),
    line(p, box.q1, p, box.min),
    line(p, box.q3, p, box.max),
    line(p - w / 2, box.min, p + w / 2, box.min),
    line(p - w / 2, box.max, p + w / 2, box.max),
  ];
  if (Number.isFinite(box.mean)) {
    const [x, y] = xy(p, box.mean).map(at);
    parts.push(
      `<path d="M${x},${y - 4}L${x + 4},${y}L${x},${y + 4}L${x - 4},${y}Z" fill="none" stroke="${colour}" stroke-width="1.5"/>`,
    );
  }
  for (const o of box.outliers) {
    const [x, y] = xy(p, o).map(at);
    parts.push(
      `<circle cx="${x}" cy="${y}" r="4" fill="none" stroke="${colour}" stroke-width="1.5"/>`,
    );
  }
  return `<g class="box">${parts.join('')}</g>`;
}

// result: a digitize result (one series, or every series in result.series).
function evidenceMarks(result) {
  if (result.series) return result.series.flatMap(evidenceMarks);
  if (result.pixelBoxes) {
    const vertical = result.boxOrientation === 'vertical';
    return result.pixelBoxes.map((box) => boxMarks(box, vertical));
  }
  const tick = Math.max(3, Math.round(Math.min(result.width || 0, result.height || 0) / 160));
  return pointMarks(result, tick);
}

module.exports = { evidenceMarks };
