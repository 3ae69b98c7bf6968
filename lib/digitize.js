'use strict';

// One chart image to data points: decode, select the series' pixels by colour (less
// any excluded rectangles), extract the points with trace, then map them to data
// values; what the caller leaves open (colour, tolerance, mode) is chosen by the
// analysis of the chart. Options are all checked once, before the file is read, so a
// bad option never waits on a slow or broken file; the checked options are plain data,
// so a command can check them once and hand them to worker threads.
const { readChecked, checkImageOptions, checkSource } = require('./decode/image');
const { selectCheckedInBands, checkSelectionOptions } = require('./selection/pixels');
const { extractCheckedAsync, checkExtractOptions } = require('./tracing/extract');
const { calibrateChecked, checkCalibrationOptions } = require('./calibration/calibrate');
const { affineWarnings } = require('./calibration/affine');
const { checkExclude } = require('./selection/exclude');
const { checkInclude } = require('./selection/include');
const { checkOptionsObject, checkKnownKeys, optionError } = require('./options');
const { digitizeWarnings, automaticWarnings } = require('./output/warnings');
const { autoDigitize, checkAutoOptions, needsAnalysis } = require('./planning/auto-digitize');
const { axesRequest, withAutoAxes } = require('./axes');
const { withCategoryLabels } = require('./axes/category-labels');
const { legendNames } = require('./axes/legend-names');
const { parseColor, toHex } = require('./selection/color');
const { ImageSession } = require('./session');
const {
  documentFormat,
  digitizeDocument,
  checkDocumentOptions,
  svgWithinBudget,
  figureOptions,
} = require('./document');
const { codes } = require('./errors');
const { digitizeQueue } = require('./work-queue');
const { checkPanel, digitizePanel, digitizeEveryPanel } = require('./axes/panel-view');
const { uprightView, intoUpright, digitizeUpright } = require('./axes/upright-view');
const { checkPrintedValues } = require('./axes/printed-values');
const { inChosenOrder } = require('./output/order');

// The RGBA data and the masks and maps built from it: about 7 bytes a pixel measured
// on a 20-megapixel chart.
const workBytesPerPixel = 8;

// Every option digitize reads; any other key is refused with the nearest of these, so
// a misspelt one ("colour") is never silently left at its default.
const digitizeKeys = Object.freeze([
  'color',
  'tolerance',
  'region',
  'exclude',
  'include',
  'maxSelected',
  'mode',
  'size',
  'fraction',
  'xAxis',
  'yAxis',
  'logX',
  'logY',
  'calibrationPoints',
  'maxPixels',
  'density',
  'page',
  'figure',
  'panel',
]);

// The pen's pixels belong to one series: without a colour there is none to add them to.
function checkIncludeOf({ include, color }) {
  const rectangles = checkInclude(include);
  if (rectangles.length && color === undefined) {
    throw optionError(TypeError, 'include', 'needs a color: it adds pixels to one series');
  }
  return rectangles;
}

// page and figure choose a figure of a document; the rest apply to images.
function checkDigitizeOptions(options) {
  const known = checkKnownKeys(checkOptionsObject(options), digitizeKeys);
  const { page, figure, panel, ...imageOptions } = known;
  const request = axesRequest(imageOptions);
  const given = request.given;
  const automatic = needsAnalysis(given);
  return {
    image: checkImageOptions(given),
    selection: {
      ...checkSelectionOptions(given, { automatic }),
      exclude: checkExclude(given.exclude),
      include: checkIncludeOf(given),
    },
    extraction: automatic ? null : checkExtractOptions(given),
    auto: automatic ? checkAutoOptions(given) : null,
    axes: checkCalibrationOptions(given),
    autoAxes: request.auto,
    document: checkDocumentOptions({ page, figure }),
    panel: checkPanel(panel),
  };
}

// Bars with their values printed over them (beside the ends of horizontal bars): the
// printed numbers beside the values read, and a warning where the two disagree. Each
// series of a result without a colour is checked on its own.
async function printedOnBars(session, result, axes) {
  if (result.series) {
    const checked = await Promise.all(
      result.series.map((one) => printedOnSeries(session, one, axes)),
    );
    return {
      columns: { series: result.series.map((one, i) => ({ ...one, ...checked[i].columns })) },
      warnings: checked.flatMap((c, i) =>
        c.warnings.map((w) => `series ${result.series[i].color}: ${w}`),
      ),
    };
  }
  return printedOnSeries(session, result, axes);
}

async function printedOnSeries(session, result, axes) {
  const none = { columns: {}, warnings: [] };
  const kind = result.settings?.kind;
  if (kind !== 'vertical bars' && kind !== 'horizontal bars') return none;
  const horizontal = kind === 'horizontal bars';
  const bars = {
    pixelX: result.pixelX,
    pixelY: result.pixelY,
    x: result.x,
    y: result.y,
    horizontal,
  };
  const moved = horizontal
    ? { x: result.pixelX.map((v) => v + 1), y: result.pixelY }
    : { x: result.pixelX, y: result.pixelY.map((v) => v + 1) };
  const beside = calibrateChecked(moved, axes);
  const along = horizontal ? 'x' : 'y';
  const pixelSize = (i) => Math.abs(beside[along][i] - result[along][i]);
  const layout = session.layout();
  const check = await checkPrintedValues(session.image, layout.axes, layout.inner, bars, pixelSize);
  return check ? { columns: { printed: check.printed }, warnings: check.warnings } : none;
}

// The session's image to the data points, the same points in pixel coordinates, the
// image's size and format, the number of pixels that matched the colour and were not
// excluded, and the warnings; the shape index.d.ts declares as Digitized (with a colour)
// or DigitizedSeries. selected: the selection of checked.selection, when the caller has
// made it. The native work runs on the runtime's thread pool.
async function digitizeDecoded(session, checked, selected = null) {
  const { image } = session;
  if (checked.auto) {
    const result = await autoDigitize(session, checked);
    const printed = await printedOnBars(session, result, checked.axes);
    const warnings = [...(await automaticWarnings(image, result, checked)), ...printed.warnings];
    return { ...result, ...printed.columns, format: image.format, warnings };
  }
  const pixels = selected ?? (await selectCheckedInBands(image, checked.selection));
  const found = await extractCheckedAsync(pixels, checked.extraction);
  const values = calibrateChecked(found, checked.axes);
  return {
    x: values.x,
    y: values.y,
    pixelX: found.x,
    pixelY: found.y,
    width: image.width,
    height: image.height,
    format: image.format,
    selected: pixels.xs.length,
    warnings: await digitizeWarnings(image, { pixels, found }, checked),
  };
}

// An automatic reading with each series' name as its legend writes it (OCR), null where
// the chart has no legend or the entry was not read; color: the colour given, if any,
// read beside the chart's series so that each entry keeps its own row of the legend.
async function withSeriesNames(session, result, color) {
  const { image } = session;
  const entryOf = ({ rgb }) => session.legendEntry(rgb);
  const inks = session.series();
  if (result.series) {
    const names = await legendNames(image, session.layout(), inks, entryOf);
    const series = result.series.map((s) => ({ ...s, name: names.get(s.color) ?? null }));
    return { ...result, series };
  }
  const { r, g, b } = parseColor(color);
  const given = toHex(r, g, b);
  const read = inks.some((ink) => ink.color === given)
    ? inks
    : [...inks, { color: given, rgb: [r, g, b] }];
  const names = await legendNames(image, session.layout(), read, entryOf);
  return { ...result, name: names.get(given) ?? null };
}

// One chart's session to its points, the axes not given read from the image first (the
// calibration says which and how).
async function digitizeSession(session, checked) {
  const { checked: resolved, calibration } = await withAutoAxes(session, checked);
  const decoded = await digitizeDecoded(session, resolved);
  const result = resolved.auto
    ? await withSeriesNames(session, decoded, resolved.selection.color)
    : decoded;
  const warnings = [...(result.warnings ?? []), ...affineWarnings(resolved.axes.affine)];
  return { ...withCategoryLabels(result, calibration), warnings, calibration };
}

// A session of the image whose first native analysis reads, with the layout, the series
// digitize traces: the colour given, or every series, under the selection asked for; the
// layout alone when nothing is chosen automatically or the image is a figure of several
// panels (each panel is read in a session of its own).
function sessionOf(image, checked) {
  const { selection } = checked;
  const wanted = (colors) => new ImageSession(image, { colors, selection, oneChart: true });
  if (!checked.auto) return wanted([]);
  if (selection.color === undefined) return wanted(null);
  const { r, g, b } = parseColor(selection.color);
  return wanted([[r, g, b]]);
}

// A panel's chart, its points in their chosen order (each panel of a figure on its own).
const digitizeChart = async (image, checked) =>
  inChosenOrder(await digitizeSession(sessionOf(image, checked), checked));

// A decoded image to its points. A turned chart (a scan) is read upright and its points
// given back in the image's pixels.
async function digitizeImage(image, checked) {
  const view = await uprightView(image);
  if (!view) return digitizeFigure(image, checked);
  const session = sessionOf(view.image, intoUpright(view.frame, checked));
  return digitizeUpright(view, checked, digitizeFigure, session);
}

// A chart, the panel asked for, or for a figure of several panels every panel
// (panel-view.js), in a session of its image. It waits for the memory its work needs in
// digitizeQueue; a figure's panels are read one at a time within the figure's share.
async function digitizeFigure(image, checked, session = sessionOf(image, checked)) {
  const free = await digitizeQueue.memory(image.width * image.height * workBytesPerPixel);
  try {
    const { panels } = await session.prepareLayout();
    if (checked.panel !== null && checked.panel !== undefined) {
      return await digitizePanel(image, panels, checked, digitizeChart);
    }
    if (panels.length > 1) return await digitizeEveryPanel(image, panels, checked, digitizeChart);
    return await digitizeSession(session, checked);
  } finally {
    free();
  }
}

// An SVG whose drawing holds no chart with readable axes is read from its rendering,
// saying why; one the vector reader finds damaged goes to the decoder, which reads it
// or says in its own words why not.
const renderedInstead = new Set([
  codes.DOCUMENT_FIGURE,
  codes.DOCUMENT_AXES,
  codes.DOCUMENT_DAMAGED,
]);

// digitize with its source and options checked (checkSource, checkDigitizeOptions). A
// PDF's figure, and an SVG chart, are read from their drawing where they are vector.
async function digitizeChecked(source, checked) {
  const format = await documentFormat(source);
  const fromImage = (image) => digitizeImage(image, checked);
  if (format === 'pdf') {
    return digitizeDocument(source, checked.document, figureOptions(checked), fromImage);
  }
  if (format === 'svg' && (await svgWithinBudget(source))) {
    try {
      return await digitizeDocument(source, checked.document, figureOptions(checked), fromImage);
    } catch (error) {
      if (!renderedInstead.has(error.code) || checked.document.page !== null) throw error;
      const result = await fromImage(await readChecked(source, checked.image));
      const why = `read from a rendering of the SVG: ${error.reason ?? error.message}`;
      return { ...result, warnings: [...(result.warnings ?? []), why] };
    }
  }
  return fromImage(await readChecked(source, checked.image));
}

// Calls beyond the cores wait for a slot in digitizeQueue before they read their file.
// The points as the trace made them: the command orders what it prints (--sort).
async function digitizeAsTraced(source, options) {
  const checked = checkDigitizeOptions(options);
  const release = await digitizeQueue.slot();
  try {
    return await digitizeChecked(checkSource(source), checked);
  } finally {
    release();
  }
}

// An automatic reading in the order its settings chose (a function-like line along x).
async function digitize(source, options) {
  return inChosenOrder(await digitizeAsTraced(source, options));
}

module.exports = {
  digitize,
  digitizeAsTraced,
  digitizeChecked,
  digitizeDecoded,
  digitizeImage,
  checkDigitizeOptions,
  digitizeKeys,
};
