'use strict';

// The figures on a page: each vector chart panel with its tick labels, legend and
// background, panels that touch merged into one figure, and each placed image large
// enough to be a figure (an image inside a vector figure is part of it); a caption
// ("Figure 3", "Fig. 3") is the line that starts so just below or above the figure.
//
// In:  a drawing (pdf-drawing.js), the page size, the chart read from the whole page
//      (vector-chart.js).
// Out: [{ box, kind: 'vector' | 'raster', panels, caption, label, image }] in reading
//      order (top to bottom, then left to right); image: { id, width, height } for a
//      raster figure; scanned: true when the image covers the page.
// Cost: figures x (paths + lines).
const { rectangle } = require('./shapes');

// An image is a figure when it is placed at least an inch wide and high.
const smallestImage = 72;
// A page-sized image is a scanned page.
const scannedShare = 0.8;
// A figure's background is at most this many times the area of its panels' box.
const backgroundArea = 3;
// A caption starts within this many of its text heights of the figure.
const captionReach = 4;
const captionPattern = /^(fig(?:ure|\.)?)\s*(\d+[a-z]?)\b/i;

const area = (b) => (b[2] - b[0]) * (b[3] - b[1]);
const union = (a, b) => [
  Math.min(a[0], b[0]),
  Math.min(a[1], b[1]),
  Math.max(a[2], b[2]),
  Math.max(a[3], b[3]),
];
const contains = (outer, inner, slack = 0) =>
  inner[0] >= outer[0] - slack &&
  inner[1] >= outer[1] - slack &&
  inner[2] <= outer[2] + slack &&
  inner[3] <= outer[3] + slack;
const touch = (a, b, gap) =>
  a[0] <= b[2] + gap && b[0] <= a[2] + gap && a[1] <= b[3] + gap && b[1] <= a[3] + gap;

// A panel's box with what is printed round it: tick labels, axis titles (the text
// lines within two label sizes of the labels), legend entries.
function panelExtent(panel, textLines) {
  let box = panel.box;
  const labels = [...panel.axisLabels.x, ...panel.axisLabels.y];
  for (const l of labels) box = union(box, l.box);
  for (const e of panel.legend) box = union(box, e.box);
  const em = labels.length ? Math.max(...labels.map((l) => l.size)) : 10;
  for (const line of textLines) {
    if (captionPattern.test(line.text)) continue;
    const near =
      touch(line.box, box, 2 * em) && line.box[2] - line.box[0] < (box[2] - box[0]) * 1.2;
    if (near) box = union(box, line.box);
  }
  return { box, em };
}

// The smallest filled rectangle round a figure, within a few times its area: the
// figure's own background, drawn by matplotlib and R.
function background(box, paths) {
  let best = null;
  for (const p of paths) {
    if (p.fill === null || p.inText || p.subpaths.length !== 1) continue;
    const r = rectangle(p.subpaths[0]);
    if (!r || !contains(r, box, 0.5) || area(r) > backgroundArea * area(box)) continue;
    if (best === null || area(r) < area(best)) best = r;
  }
  return best;
}

function captionFor(box, textLines) {
  let best = null;
  for (const line of textLines) {
    const m = captionPattern.exec(line.text);
    if (!m || line.angle !== 0) continue;
    const h = line.size;
    const below = line.box[1] - box[3];
    const above = box[1] - line.box[3];
    const distance =
      below >= -0.5 * h && below <= captionReach * h
        ? below
        : above >= -0.5 * h && above <= captionReach * h
          ? above
          : null;
    const overlapsAcross = line.box[0] < box[2] && line.box[2] > box[0];
    if (distance === null || !overlapsAcross) continue;
    if (best === null || distance < best.distance)
      best = { line, distance, label: `Figure ${m[2]}` };
  }
  return best && { caption: best.line.text, label: best.label };
}

// Panels of one figure stand in a row or a column, their edges aligned (within a
// twentieth of their size), less than half a panel apart, with no caption between.
function samePanelGroup(a, b, captions) {
  const [aw, ah] = [a[2] - a[0], a[3] - a[1]];
  const [bw, bh] = [b[2] - b[0], b[3] - b[1]];
  const near = (p, q, size) => Math.abs(p - q) <= 0.05 * size;
  const row = near(a[1], b[1], Math.min(ah, bh)) && near(a[3], b[3], Math.min(ah, bh));
  const column = near(a[0], b[0], Math.min(aw, bw)) && near(a[2], b[2], Math.min(aw, bw));
  const gapX = Math.max(a[0], b[0]) - Math.min(a[2], b[2]);
  const gapY = Math.max(a[1], b[1]) - Math.min(a[3], b[3]);
  const close = (row && gapX < 0.5 * Math.min(aw, bw)) || (column && gapY < 0.5 * Math.min(ah, bh));
  if (!close) return false;
  const between = union(a, b);
  return !captions.some((c) => contains(between, c.box, 0));
}

function mergeTouching(items, captions = []) {
  const out = [];
  for (const item of items) {
    const hit = out.find(
      (o) => touch(o.box, item.box, 0) || samePanelGroup(o.box, item.box, captions),
    );
    if (hit) {
      hit.box = union(hit.box, item.box);
      hit.panels += item.panels;
    } else out.push({ ...item });
  }
  return out.length === items.length ? out : mergeTouching(out, captions);
}

function findFigures(drawing, page, chart) {
  const textLines = chart.pageLines;
  const vector = chart.panels.map((panel) => {
    const { box } = panelExtent(panel, textLines);
    return { box, kind: 'vector', panels: 1 };
  });
  const captions = textLines.filter((l) => captionPattern.test(l.text));
  const merged = mergeTouching(vector, captions).map((f) => {
    const bg = background(f.box, drawing.paths);
    return { ...f, box: bg ? union(bg, f.box) : f.box };
  });
  const pageArea = page.width * page.height;
  const raster = drawing.images
    .filter(
      (img) => img.box[2] - img.box[0] >= smallestImage && img.box[3] - img.box[1] >= smallestImage,
    )
    .filter((img) => !merged.some((f) => contains(f.box, img.box, 1)))
    .map((img) => ({
      box: img.box,
      kind: 'raster',
      panels: null,
      image: { id: img.id, width: img.width, height: img.height },
      scanned: area(img.box) >= scannedShare * pageArea,
    }));
  const figures = [...mergeTouching(merged), ...raster].map((f) => ({
    ...f,
    ...captionFor(f.box, textLines),
  }));
  figures.sort((a, b) => a.box[1] - b.box[1] || a.box[0] - b.box[0]);
  return figures.map((f) => ({ caption: null, label: null, ...f }));
}

module.exports = { findFigures, captionPattern };
