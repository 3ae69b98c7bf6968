'use strict';

// One chart image to data points: decode, select the series' pixels by colour (less
// any excluded rectangles), extract the points with trace, then map them to data
// values; what the caller leaves open (colour, tolerance, mode) is chosen by the
// analysis of the chart. Options are all checked once, before the file is read, so a
// bad option never waits on a slow or broken file; the checked options are plain data,
// so a command can check them once and hand them to worker threads.
const { readChecked, checkImageOptions, checkSource } = require('./decode/image');
const {
  selectChecked,
  selectCheckedInBands,
  checkSelectionOptions,
} = require('./selection/pixels');
const { extractChecked, checkExtractOptions } = require('./tracing/extract');
const { calibrateChecked, checkCalibrationOptions } = require('./calibration/calibrate');
const { checkExclude, excludePixels } = require('./selection/exclude');
const { checkOptionsObject, checkKnownKeys } = require('./options');
const { digitizeWarnings, automaticWarnings } = require('./output/warnings');
const { autoDigitize, checkAutoOptions, needsAnalysis } = require('./planning/auto-digitize');
const { axesRequest, withAutoAxes } = require('./axes');
const { withCategoryLabels } = require('./axes/category-labels');
const { ImageSession } = require('./session');

// Every option digitize reads; any other key is refused with the nearest of these, so
// a misspelt one ("colour") is never silently left at its default.
const digitizeKeys = Object.freeze([
  'color',
  'tolerance',
  'region',
  'exclude',
  'maxSelected',
  'mode',
  'size',
  'fraction',
  'xAxis',
  'yAxis',
  'logX',
  'logY',
  'maxPixels',
  'density',
]);

function checkDigitizeOptions(options) {
  const request = axesRequest(checkKnownKeys(checkOptionsObject(options), digitizeKeys));
  const given = request.given;
  const automatic = needsAnalysis(given);
  return {
    image: checkImageOptions(given),
    selection: {
      ...checkSelectionOptions(given, { automatic }),
      exclude: checkExclude(given.exclude),
    },
    extraction: automatic ? null : checkExtractOptions(given),
    auto: automatic ? checkAutoOptions(given) : null,
    axes: checkCalibrationOptions(given),
    autoAxes: request.auto,
  };
}

// The session's image to the data points, the same points in pixel coordinates, the
// image's size and format, the number of pixels that matched the colour and were not
// excluded, and the warnings; the shape index.d.ts declares as Digitized (with a colour)
// or DigitizedSeries. matched: the selection of checked.selection, when the caller has
// made it.
function digitizeDecoded(session, checked, matched = null) {
  const { image } = session;
  if (checked.auto) {
    const result = autoDigitize(session, checked);
    return { ...result, format: image.format, warnings: automaticWarnings(image, result, checked) };
  }
  matched ??= selectChecked(image, checked.selection);
  const pixels = excludePixels(matched, checked.selection.exclude);
  const found = extractChecked(pixels, checked.extraction);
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
    warnings: digitizeWarnings(image, { matched, pixels, found }, checked),
  };
}

// digitize with its source and options checked (checkSource, checkDigitizeOptions).
// Axes not given are read from the image first (the calibration says which and how).
async function digitizeChecked(source, checked) {
  const session = new ImageSession(await readChecked(source, checked.image));
  const { checked: resolved, calibration } = await withAutoAxes(session, checked);
  const matched = resolved.auto
    ? null
    : await selectCheckedInBands(session.image, resolved.selection);
  const result = digitizeDecoded(session, resolved, matched);
  return { ...withCategoryLabels(result, calibration), calibration };
}

async function digitize(source, options) {
  const checked = checkDigitizeOptions(options);
  return digitizeChecked(checkSource(source), checked);
}

module.exports = {
  digitize,
  digitizeChecked,
  digitizeDecoded,
  checkDigitizeOptions,
  digitizeKeys,
};
