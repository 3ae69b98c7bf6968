'use strict';

// The work done on one document, in the thread that holds it: opening it (PDF or SVG,
// told apart by their bytes), listing its pages and figures, and reading one figure:
// a vector figure to its series, a raster figure to its image's pixels.
//
// In:  the file's bytes, limits (limits.js).
// Out: listDocument -> { format, pages: [{ number, width, height, figures }] };
//      readFigure(page, figure) -> { kind: 'vector', chart } or { kind: 'raster', image }.
// Cost: one pass over each page's drawing to list it; a figure is read from its page's
//      drawing again, within the figure's box.
const { openPdf } = require('./pdf-document');
const { readSvg } = require('./svg-drawing');
const { readVectorChart } = require('./vector-chart');
const { findFigures } = require('./figures');
const { DocumentError, codes } = require('./errors');
const { formatOf } = require('./sniff');
const { chartOnScan, cropped } = require('./scan');

// The reason a vector chart's axes cannot be read from its text, for a figure found
// without any.
const outlinedText =
  "its text is drawn as glyph outlines with no text layer (as R's svg() device writes it), so its axes cannot be read exactly";

async function openDocument(bytes, limits) {
  const format = formatOf(bytes);
  if (format === 'pdf') return { format, ...(await openPdf(bytes, limits)) };
  if (format === 'svg') {
    const svg = readSvg(bytes, limits);
    const page = {
      number: 1,
      width: svg.width,
      height: svg.height,
      drawing: svg.drawing,
      glyphOutlines: svg.glyphOutlines,
    };
    return {
      format,
      pageCount: 1,
      page: async () => page,
      image: async () => null,
      close: async () => {},
    };
  }
  throw new DocumentError(codes.DOCUMENT_DAMAGED, 'not a PDF or SVG document');
}

// A scanned page's figure is the chart on it, found in its pixels (scan.js): its box
// on the page, and the part of the image to read.
async function withScans(doc, page, figures) {
  for (const f of figures) {
    if (!f.scanned) continue;
    const image = await doc.image(page.number, f.image.id);
    const crop = image && chartOnScan(image);
    if (!crop) continue;
    const [bx0, by0, bx1, by1] = f.box;
    const sx = (bx1 - bx0) / image.width;
    const sy = (by1 - by0) / image.height;
    f.box = [bx0 + crop.x0 * sx, by0 + crop.y0 * sy, bx0 + crop.x1 * sx, by0 + crop.y1 * sy];
    f.crop = crop;
  }
  return figures;
}

async function figuresOfPage(doc, page) {
  return withScans(doc, page, figuresOf(page));
}

function figuresOf(page) {
  const chart = readVectorChart(page.drawing);
  const figures = findFigures(page.drawing, page, chart);
  if (!figures.length && page.glyphOutlines && page.drawing.paths.length) {
    figures.push({
      box: [0, 0, page.width, page.height],
      kind: 'vector',
      panels: 0,
      caption: null,
      label: null,
      refused: outlinedText,
    });
  }
  return figures;
}

function publicFigure(f, index) {
  const out = {
    figure: index + 1,
    box: f.box,
    kind: f.kind,
    exact: f.kind === 'vector' && !f.refused,
    caption: f.caption,
    label: f.label,
  };
  if (f.kind === 'vector') out.panels = f.panels;
  if (f.refused) out.reason = f.refused;
  if (f.image) out.image = { width: f.image.width, height: f.image.height };
  if (f.scanned) out.scanned = true;
  return out;
}

async function listDocument(doc) {
  const pages = [];
  for (let n = 1; n <= doc.pageCount; n++) {
    const page = await doc.page(n);
    pages.push({
      number: n,
      width: page.width,
      height: page.height,
      figures: (await figuresOfPage(doc, page)).map(publicFigure),
    });
  }
  return { format: doc.format, pageCount: doc.pageCount, pages };
}

function checkPage(doc, number) {
  if (!(Number.isInteger(number) && number >= 1 && number <= doc.pageCount)) {
    throw new DocumentError(
      codes.DOCUMENT_FIGURE,
      `there is no page ${number}: the document has ${doc.pageCount} page${doc.pageCount === 1 ? '' : 's'}`,
      { option: 'page' },
    );
  }
}

// The panels of a chart without what only finding figures needs.
function publicChart(chart) {
  return {
    panels: chart.panels.map(({ axisLabels: _a, ...panel }) => panel),
    dropsCollinear: chart.dropsCollinear,
  };
}

// cairo (R's cairo_pdf, gnuplot's pdfcairo) writes no vertex between two collinear
// segments of a path.
function cairoWrote(producer) {
  return typeof producer === 'string' && /^cairo\b/i.test(producer);
}

async function readFigure(doc, pageNumber, figureNumber) {
  checkPage(doc, pageNumber);
  const page = await doc.page(pageNumber);
  const figures = await figuresOfPage(doc, page);
  if (!(Number.isInteger(figureNumber) && figureNumber >= 1 && figureNumber <= figures.length)) {
    const has =
      figures.length === 0
        ? 'no figures'
        : `${figures.length} figure${figures.length === 1 ? '' : 's'}`;
    throw new DocumentError(
      codes.DOCUMENT_FIGURE,
      `page ${pageNumber} has ${has}, so no figure ${figureNumber}`,
      { option: 'figure' },
    );
  }
  const f = figures[figureNumber - 1];
  const where = {
    page: pageNumber,
    figure: figureNumber,
    box: f.box,
    caption: f.caption,
    label: f.label,
  };
  if (f.refused) return { kind: 'vector', refused: f.refused, ...where };
  if (f.kind === 'raster') {
    const image = await doc.image(pageNumber, f.image.id);
    const part = f.crop ? cropped(image, f.crop) : image;
    return { kind: 'raster', image: part, scanned: f.scanned === true, ...where };
  }
  const slack = 1;
  const area = [f.box[0] - slack, f.box[1] - slack, f.box[2] + slack, f.box[3] + slack];
  const producer = { dropsCollinear: cairoWrote(doc.producer) };
  return {
    kind: 'vector',
    chart: publicChart(readVectorChart(page.drawing, area, producer)),
    pageSize: [page.width, page.height],
    format: doc.format,
    ...where,
  };
}

// Every figure of the document, each read as readFigure reads it.
async function readAllFigures(doc) {
  const out = [];
  for (let n = 1; n <= doc.pageCount; n++) {
    const page = await doc.page(n);
    const count = (await figuresOfPage(doc, page)).length;
    for (let k = 1; k <= count; k++) out.push(await readFigure(doc, n, k));
  }
  return out;
}

module.exports = { openDocument, listDocument, readFigure, readAllFigures };
