'use strict';

// The panels of a figure as the chart layout finds them (one native pass with the rest of
// the layout: cut along the gutters, each piece's own frame), with each panel's name read
// from the text line the layout marks above its frame ("(a)", "B"); and the image of one
// panel, cut out to be read as a chart of its own.
// Out: [{ panel, box, plotArea, label }] in reading order, boxes [x0, y0, x1, y1] in the
//      figure's pixels, label the text read (null where none stands or none was read);
//      [] for a chart of one panel.
const { readTexts } = require('./label-reader');

const luminance = ([r, g, b]) => (299 * r + 587 * g + 114 * b) / 1000;

// What OCR makes of the rule of a frame beside the name is no part of it.
const cleanLabel = (text) => text.replace(/^[\s|_\-—.,:;=~]+|[\s|_\-—.,:;=~]+$/g, '') || null;

async function namedPanels(image, layout) {
  const { panels } = layout;
  const marked = panels.filter((p) => p.label);
  const boxes = marked.map(({ label: [x0, y0, x1, y1] }) => ({ x0, y0, x1, y1 }));
  const texts = boxes.length
    ? await readTexts(image, luminance(layout.pageBackgroundRgb), boxes)
    : [];
  let next = 0;
  return panels.map(({ box, plotArea, label }, panel) => ({
    panel,
    box,
    plotArea,
    label: label ? cleanLabel(texts[next++] ?? '') : null,
  }));
}

function cropImage(image, { x0, y0, x1, y1 }) {
  const w = x1 - x0 + 1;
  const h = y1 - y0 + 1;
  const data = new Uint8Array(w * h * 4);
  for (let y = 0; y < h; ++y) {
    const row = ((y0 + y) * image.width + x0) * 4;
    data.set(image.data.subarray(row, row + w * 4), y * w * 4);
  }
  return { width: w, height: h, data, format: image.format };
}

module.exports = { namedPanels, cropImage };
