'use strict';

// Documents in: readDocument(source) lists a PDF's (or an SVG's) pages and the figures
// on each; digitizeDocument reads one figure (or, for the command, every figure): a
// vector figure from its drawing, exactly, a raster figure through the image pipeline
// at the embedded image's own resolution.
const fs = require('node:fs');
const { runIsolated } = require('./isolate');
const { defaultLimits } = require('./limits');
const { formatOf, svgReach } = require('./sniff');
const { DocumentError, codes } = require('./errors');
const { optionError, describe, checkOptionsObject } = require('../options');
const { displayName } = require('../file-name');
const { vectorResult, pickSeries, calibrationOf } = require('./result');
const { svgBudget } = require('../decode/svg-budget');

// A document file is read whole, up to this size.
const largestDocument = 1024 * 1024 * 1024;

function checkCount(name, value) {
  if (value === undefined) return null;
  if (!Number.isInteger(value) || value < 1) {
    throw optionError(
      typeof value === 'number' ? RangeError : TypeError,
      name,
      `must be a whole number from 1; got ${describe(value)}`,
    );
  }
  return value;
}

// The options of documents, checked once: { page, figure, maxPages } (null: not given).
function checkDocumentOptions(options) {
  const { page, figure, maxPages } = checkOptionsObject(options);
  const checked = {
    page: checkCount('page', page),
    figure: checkCount('figure', figure),
    maxPages: checkCount('maxPages', maxPages),
  };
  if (checked.figure !== null && checked.page === null) {
    throw optionError(TypeError, 'figure', 'needs page: figures are numbered on each page');
  }
  return checked;
}

function nameOf(source) {
  return source.file === undefined ? 'document' : displayName(source.file);
}

function named(source, error) {
  if (error instanceof DocumentError && source.file !== undefined && !error.file) {
    const out = new DocumentError(error.code, `${nameOf(source)}: ${error.message}`, {
      option: error.option,
    });
    out.file = source.file;
    out.reason = error.message;
    return out;
  }
  return error;
}

async function readHead(file) {
  let handle;
  try {
    handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
    const stat = await handle.stat();
    if (!stat.isFile()) return null;
    const head = Buffer.alloc(Math.min(svgReach, stat.size));
    await handle.read(head, 0, head.length, 0);
    return { head, size: stat.size };
  } catch {
    // The image reader says what is wrong with a file that cannot be opened.
    return null;
  } finally {
    await handle?.close();
  }
}

// The format of a source that is a document ('pdf' or 'svg'), or null for an image
// (or a file the image reader will name the fault of).
async function documentFormat(source) {
  if (source.bytes) return formatOf(source.bytes);
  const found = await readHead(source.file);
  return found && formatOf(found.head);
}

async function bytesOf(source) {
  if (source.bytes) return source.bytes;
  const found = await readHead(source.file);
  if (found && found.size > largestDocument) {
    throw new DocumentError(
      codes.DOCUMENT_LIMIT,
      `the file is ${found.size} bytes, more than the ${largestDocument} a document may have`,
    );
  }
  try {
    return await fs.promises.readFile(source.file);
  } catch (error) {
    throw new DocumentError(
      codes.DOCUMENT_DAMAGED,
      `cannot read the file (${error.code ?? error.message})`,
    );
  }
}

function limitsOf(checked) {
  return checked.maxPages === null
    ? defaultLimits
    : { ...defaultLimits, maxPages: checked.maxPages };
}

async function listChecked(source, checked) {
  try {
    return await runIsolated(await bytesOf(source), { kind: 'list' }, limitsOf(checked));
  } catch (error) {
    throw named(source, error);
  }
}

// readDocument(source, { maxPages }): { format, pageCount, pages: [{ number, width,
// height, figures: [{ figure, box, kind, exact, caption, label, panels, image }] }] },
// sizes and boxes in points with y downward from the page's top left.
async function readDocument(source, options) {
  const { checkSource } = require('../decode/image');
  const checked = checkDocumentOptions(options);
  return listChecked(checkSource(source), checked);
}

// The one figure a caller means: the one asked for, or the only one there is.
async function chosenFigure(source, checked, limits) {
  if (checked.page !== null) return { page: checked.page, figure: checked.figure ?? 1 };
  const listing = await runIsolated(await bytesOf(source), { kind: 'list' }, limits);
  const all = listing.pages.flatMap((p) =>
    p.figures.map((f) => ({ page: p.number, figure: f.figure })),
  );
  if (all.length === 1) return all[0];
  const pages = new Set(all.map((f) => f.page)).size;
  throw new DocumentError(
    codes.DOCUMENT_FIGURE,
    all.length === 0
      ? 'no figure with readable axes or an embedded image was found in the document'
      : `the document has ${all.length} figures on ${pages} page${pages === 1 ? '' : 's'}: say which with page and figure ("plotsift analyze" lists them)`,
    { option: 'page' },
  );
}

// One figure of a document to its points. digitizeImage(image, extra) runs the image
// pipeline on a raster figure's pixels.
async function digitizeDocument(source, checked, options, digitizeImage) {
  const limits = limitsOf(checked);
  try {
    const where = await chosenFigure(source, checked, limits);
    const read = await runIsolated(await bytesOf(source), { kind: 'figure', ...where }, limits);
    return await figureResult(read, options, digitizeImage);
  } catch (error) {
    throw named(source, error);
  }
}

// Every figure of a document, each as digitizeDocument gives it, or the error of the
// one that could not be read: [{ page, figure, result } | { page, figure, error }].
async function digitizeAllFigures(source, checked, options, digitizeImage) {
  let figures;
  try {
    figures = await runIsolated(await bytesOf(source), { kind: 'all' }, limitsOf(checked));
  } catch (error) {
    throw named(source, error);
  }
  const out = [];
  for (const read of figures) {
    try {
      out.push({
        page: read.page,
        figure: read.figure,
        result: await figureResult(read, options, digitizeImage),
      });
    } catch (error) {
      out.push({ page: read.page, figure: read.figure, error });
    }
  }
  return out;
}

async function figureResult(read, options, digitizeImage) {
  const where = {
    page: read.page,
    figure: read.figure,
    box: read.box,
    kind: read.kind,
    caption: read.caption,
    label: read.label,
  };
  if (read.refused)
    throw new DocumentError(
      codes.DOCUMENT_AXES,
      `page ${read.page}, figure ${read.figure}: ${read.refused}`,
    );
  if (read.kind === 'raster') {
    const image = {
      ...read.image,
      data: Buffer.from(read.image.data.buffer ?? read.image.data),
      // A scanned page is stored as JPEG: its inks carry the coding's noise.
      format: read.scanned ? 'jpeg' : 'png',
    };
    const result = await digitizeImage(image);
    return {
      ...result,
      document: {
        ...where,
        exact: false,
        scanned: read.scanned,
        image: { width: image.width, height: image.height },
      },
    };
  }
  const vector = vectorResult(read.chart, read.pageSize, read.format);
  const result = panelOf(vector, options.panel, read);
  const picked = options.color === undefined ? result : pickSeries(result, options.color);
  const ignored = options.pixelOptions ?? [];
  const warnings = ignored.length
    ? [
        ...picked.warnings,
        `a vector figure is read from its drawing: ${ignored.join(', ')} ${ignored.length === 1 ? 'does' : 'do'} not apply`,
      ]
    : picked.warnings;
  return { ...picked, warnings, document: { ...where, exact: true } };
}

// The options of digitize that only pixels use, among those the caller gave: a vector
// figure says it left them aside rather than seem to have used them.
function pixelOptionsOf(checked) {
  const given = [];
  if (checked.selection.tolerance !== null && checked.selection.tolerance !== undefined)
    given.push('tolerance');
  if (checked.selection.region) given.push('region');
  if (checked.selection.exclude?.length) given.push('exclude');
  const auto = checked.auto;
  if (
    checked.extraction ||
    (auto && [auto.mode, auto.size, auto.fraction].some((v) => v !== null))
  ) {
    given.push('mode, size and fraction');
  }
  if (checked.axes.x || checked.axes.y || checked.axes.affine) given.push('the axes given');
  return given;
}

// What a document's figures take of digitize's checked options.
function figureOptions(checked) {
  return {
    color: checked.selection.color,
    panel: checked.panel ?? null,
    pixelOptions: pixelOptionsOf(checked),
  };
}

// One panel of a vector figure (from 0, as images number theirs), or all of them.
function panelOf(result, panel, read) {
  if (panel === null || panel === undefined) return result;
  if (panel >= result.panels.length) {
    throw new DocumentError(
      codes.DOCUMENT_FIGURE,
      `page ${read.page}, figure ${read.figure} has ${result.panels.length} panel${result.panels.length === 1 ? '' : 's'}, so no panel ${panel} (panels count from 0)`,
      { option: 'panel' },
    );
  }
  return {
    ...result,
    series: result.series.filter((s) => s.panel === panel),
    calibration: calibrationOf(result.panels[panel].axes),
  };
}

// Whether an SVG is within the budget the decoder holds SVGs to (elements, text, size):
// one beyond it is left to the decoder, which refuses it in its own words.
async function svgWithinBudget(source) {
  const bytes = await bytesOf(source);
  const over = await svgBudget(bytes, { maxPixels: Infinity, density: null }, async () => 0);
  return over === null;
}

module.exports = {
  readDocument,
  svgWithinBudget,
  listChecked,
  digitizeDocument,
  digitizeAllFigures,
  documentFormat,
  checkDocumentOptions,
  figureOptions,
};
