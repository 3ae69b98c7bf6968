'use strict';

// An SVG that shows the chart with the extracted points on top, for checking an
// extraction by eye: the image itself (embedded, so the file stands alone), the region
// outline if any, extra elements (what automatic digitizing left out), a line through the points for curve and step modes, and one circle
// per point, and the ticks the axes were read from with their values (or the points of
// known value that calibrated them). Points are pixel
// coordinates; a mark sits at the pixel's centre (+0.5).
// Points with a NaN coordinate cannot be placed and are left out.
const { isLineMode } = require('../modes');

// The media type of each format the decoder reads; a viewer shows what it can of these.
const mimeTypes = {
  png: 'image/png',
  jpeg: 'image/jpeg',
  webp: 'image/webp',
  gif: 'image/gif',
  tiff: 'image/tiff',
  avif: 'image/avif',
  svg: 'image/svg+xml',
};

function coordinate(value) {
  return String(Number((value + 0.5).toFixed(3)));
}

// The ticks an axis was read from, each a short stroke from its spine into the plot with
// the value it was read as.
function tickMarks(name, axis) {
  if (!axis || !axis.ticks || (axis.source !== 'auto' && axis.scale !== 'category')) return [];
  const inward = axis.side === 'bottom' || axis.side === 'right' ? -1 : 1;
  const across = Number((axis.spine + 0.5).toFixed(3));
  return axis.ticks.map((t) => {
    const along = Number(coordinate(t.pixel));
    const text = escapeText(t.value === null ? t.text : String(Number(t.value.toPrecision(6))));
    const [x1, y1, x2, y2] =
      name === 'x'
        ? [along, across, along, across + 12 * inward]
        : [across, along, across + 12 * inward, along];
    return (
      `<g class="tick"><line x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}" stroke="#00b050" stroke-width="2"/>` +
      `<text x="${x2 + 2}" y="${y2 - 2}" fill="#00b050" font-size="11" font-family="sans-serif">${text}</text></g>`
    );
  });
}

// The points of known value a calibration by points was fixed by, each a cross with its
// values.
function calibrationMarks(points) {
  return (points ?? []).map(({ px, py, x, y }) => {
    const [cx, cy] = [Number(coordinate(px)), Number(coordinate(py))];
    const values = [x, y].map((v) => String(Number(v.toPrecision(6)))).join(', ');
    return (
      `<g class="calibration-point"><path d="M${cx - 6} ${cy}H${cx + 6}M${cx} ${cy - 6}V${cy + 6}" stroke="#b04a00" stroke-width="1.5"/>` +
      `<text x="${cx + 4}" y="${cy - 4}" fill="#b04a00" font-size="11" font-family="sans-serif">(${escapeText(values)})</text></g>`
    );
  });
}

function escapeText(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function overlaySvg({ bytes, type, width, height, points, mode, region, extra = [], axes }) {
  const marks = [];
  for (let i = 0; i < points.x.length; i++) {
    if (Number.isFinite(points.x[i]) && Number.isFinite(points.y[i])) {
      marks.push([coordinate(points.x[i]), coordinate(points.y[i])]);
    }
  }
  const radius = Math.max(2, Math.round(Math.min(width, height) / 100));
  const lines = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`,
    `<image x="0" y="0" width="${width}" height="${height}" xlink:href="data:${mimeTypes[type]};base64,${Buffer.from(bytes).toString('base64')}"/>`,
  ];
  if (region) {
    const [x0, y0, x1, y1] = region;
    lines.push(
      `<rect class="region" x="${x0}" y="${y0}" width="${x1 - x0 + 1}" height="${y1 - y0 + 1}" fill="none" stroke="#00a0ff" stroke-width="1" stroke-dasharray="4 2"/>`,
    );
  }
  lines.push(...extra);
  if (isLineMode(mode) && marks.length > 1) {
    lines.push(
      `<polyline class="line" points="${marks.map((m) => m.join(',')).join(' ')}" fill="none" stroke="#ff00c8" stroke-width="1.5"/>`,
    );
  }
  for (const [cx, cy] of marks) {
    lines.push(
      `<circle class="point" cx="${cx}" cy="${cy}" r="${radius}" fill="none" stroke="#ff00c8" stroke-width="1.5"/>`,
    );
  }
  if (axes) lines.push(...tickMarks('x', axes.x), ...tickMarks('y', axes.y));
  if (axes) lines.push(...calibrationMarks(axes.calibrationPoints));
  lines.push('</svg>');
  return lines.join('\n') + '\n';
}

module.exports = { overlaySvg };
