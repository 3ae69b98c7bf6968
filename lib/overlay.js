'use strict';

// An SVG that shows the chart with the extracted points on top, for checking an
// extraction by eye: the image itself (embedded, so the file stands alone), the region
// outline if any, extra elements (what automatic digitizing left out), a line through the points for curve and step modes, and one circle
// per point. Points are pixel coordinates; a mark sits at the pixel's centre (+0.5).
// Points with a NaN coordinate cannot be placed and are left out.
const { isLineMode } = require('./modes');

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

function overlaySvg({ bytes, type, width, height, points, mode, region, extra = [] }) {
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
  lines.push('</svg>');
  return lines.join('\n') + '\n';
}

module.exports = { overlaySvg };
