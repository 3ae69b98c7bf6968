'use strict';

// The page's PDF papers. A PDF arrives as file bytes under the same size limit as an
// image and comes back as the list of its figures, with an id the page picks a figure
// by. A vector figure is read here from its drawing, exactly, and answered with its
// series and the CSV `plotsift trace paper.pdf --page P --figure F` prints; a raster
// figure's embedded image joins the server's images, so the page opens it as any image.
const crypto = require('node:crypto');
const { HttpError } = require('./guard');
const { readBody, readJson } = require('./body');
const { readDocument, digitizeDocument, figureOptions, documentFormat } = require('../document');
const { checkDigitizeOptions } = require('../digitize');
const { formatFigures, calibrationLines } = require('../document/format');
const { colorCountsAsync } = require('../selection/pixels');

const jsonLimit = 1 << 10;
const documentIdPattern = /^[0-9a-f]{24}$/;

// Documents are kept as their bytes, the oldest leaving first past a few of them or
// past twice the upload limit in all: a page works on one paper at a time, and a few
// let it go back to the last ones without the server growing without bound.
const keptDocuments = 8;
const storesOf = new WeakMap();

function documentsOf(context) {
  if (!storesOf.has(context)) storesOf.set(context, new Map());
  return storesOf.get(context);
}

function keep(documents, entry, maxBytes) {
  const id = crypto.randomBytes(12).toString('hex');
  documents.set(id, entry);
  let held = 0;
  for (const kept of documents.values()) held += kept.bytes.length;
  for (const [oldId, old] of documents) {
    if (oldId === id || (documents.size <= keptDocuments && held <= 2 * maxBytes)) break;
    documents.delete(oldId);
    held -= old.bytes.length;
  }
  return id;
}

function storedDocument(context, id) {
  if (typeof id !== 'string' || !documentIdPattern.test(id)) {
    throw new HttpError(400, 'document must be the id of a PDF sent to this server', 'document');
  }
  const entry = documentsOf(context).get(id);
  if (!entry) throw new HttpError(404, 'that PDF is no longer on the server; open it again');
  return entry;
}

// What the page lists of a figure to pick from.
function listedFigure(page, f) {
  return {
    page: page.number,
    figure: f.figure,
    box: f.box,
    kind: f.kind,
    exact: f.exact,
    label: f.label,
    caption: f.caption,
    ...(f.panels === undefined ? {} : { panels: f.panels }),
    ...(f.reason ? { reason: f.reason } : {}),
    ...(f.image ? { image: f.image } : {}),
    ...(f.scanned ? { scanned: true } : {}),
  };
}

async function postDocument(request, response, context, sendJson) {
  const bytes = await readBody(request, context.maxBytes);
  const name = String(request.headers['x-plotsift-name'] || 'document.pdf').slice(0, 200);
  if ((await documentFormat({ bytes })) !== 'pdf') {
    throw new HttpError(415, `${name} is not a PDF (it does not start with %PDF-)`);
  }
  const listing = await readDocument(bytes);
  const id = keep(documentsOf(context), { bytes, name }, context.maxBytes);
  sendJson(response, 201, {
    id,
    name,
    pageCount: listing.pageCount,
    figures: listing.pages.flatMap((page) => page.figures.map((f) => listedFigure(page, f))),
  });
}

// A vector figure as the page shows it: its box on the page and its series in data units
// and at their places on the page (points, y downward), the axes' calibration in words
// and the command's CSV and TSV of the figure.
function vectorAnswer(where, result) {
  const figures = [{ ...where, result }];
  return {
    kind: 'vector',
    exact: true,
    ...where,
    label: result.document.label,
    caption: result.document.caption,
    box: result.document.box,
    series: result.series.map((s) => ({
      name: s.name ?? null,
      color: s.color ?? null,
      kind: s.kind ?? null,
      panel: s.panel ?? 0,
      x: Array.from(s.x),
      y: Array.from(s.y),
      pixelX: Array.from(s.pixelX),
      pixelY: Array.from(s.pixelY),
    })),
    calibration: calibrationLines(figures),
    warnings: result.warnings ?? [],
    csv: formatFigures(figures, 'csv'),
    tsv: formatFigures(figures, 'tsv'),
  };
}

// { document, page, figure } to that figure: a vector one read exactly, a raster one
// as an image of the server's, answered as an image upload is.
async function postFigure(request, response, context, sendJson, id) {
  const body = await readJson(request, jsonLimit);
  const unknown = Object.keys(body).find((key) => !['page', 'figure'].includes(key));
  if (unknown !== undefined) throw new HttpError(400, `unknown field "${unknown}"`, unknown);
  const entry = storedDocument(context, id);
  if (body.page === undefined) throw new HttpError(400, 'page is needed', 'page');
  const checked = checkDigitizeOptions({ page: body.page, figure: body.figure });
  let image = null;
  // The embedded image is not traced here: the page traces it, series by series.
  const keepImage = async (pixels) => {
    image = { ...pixels, name: entry.name };
    return { warnings: [] };
  };
  const source = { bytes: entry.bytes };
  const options = figureOptions(checked);
  const result = await digitizeDocument(source, checked.document, options, keepImage);
  const where = { page: result.document.page, figure: result.document.figure };
  if (!image) return sendJson(response, 200, vectorAnswer(where, result));
  sendJson(response, 200, {
    kind: 'raster',
    exact: false,
    ...where,
    label: result.document.label,
    image: {
      id: context.store.add(image),
      width: image.width,
      height: image.height,
      format: image.format,
      colors: await colorCountsAsync(image, 16),
    },
  });
}

module.exports = { postDocument, postFigure };
