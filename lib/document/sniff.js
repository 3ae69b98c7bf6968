'use strict';

// Whether bytes are a PDF or an SVG document, by their first bytes: a PDF header
// within the first kilobyte (the format lets junk precede it), an svg element within
// the first few kilobytes of text.
const pdfReach = 1024;
const svgReach = 4096;

function formatOf(bytes) {
  const head = Buffer.from(
    bytes.buffer,
    bytes.byteOffset,
    Math.min(bytes.length, svgReach),
  ).toString('latin1');
  if (head.slice(0, pdfReach).includes('%PDF-')) return 'pdf';
  if (
    /^\s*(<\?xml[^>]*>\s*)?(<!--[^]*?-->\s*|<!DOCTYPE[^[>]*(\[[^]*?\])?\s*>\s*)*<svg[\s>]/.test(
      head,
    )
  )
    return 'svg';
  return null;
}

module.exports = { formatOf, svgReach };
