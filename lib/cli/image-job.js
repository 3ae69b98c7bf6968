'use strict';

// One image of the trace or batch command, on whichever thread runs it; tasks and
// answers are plain data, so they cross to a worker thread unchanged. An answer is
// { ok: true, ... } or { ok: false, message, named } with the one line that says why.
const fs = require('node:fs');
const { namesFile } = require('../errors');
const { digitizeAsTraced } = require('../digitize');
const { viewableImage } = require('../decode/image');
const { filePath, sourceOf } = require('./image-path');
const { formatPoints } = require('../output/format');
const { overlaySvg } = require('../output/overlay');
const { orderResult, formatResult, flatPoints } = require('../output/cli-results');
const { excludedOutlines } = require('../output/overlay-parts');
const { evidenceMarks } = require('../output/overlay-evidence');
const { failureText } = require('./text');
const { describeCalibration, calibrationSummary } = require('../axes');
const { traceDocument } = require('./document-job');
const { calibrateChecked, axesOfCalibration } = require('../calibration/calibrate');
const { categoryLabels } = require('../shared/category-labels');
const { formatSeriesList, evidenceColumns } = require('../shared/points-text');
const { valuesAtX } = require('../shared/values-at-x');
const { withMovedEvidence } = require('../evidence/evidence-result');
const { evidenceOf } = require('../output/format-auto');

// name: a path as text, or the raw bytes of a name that is not UTF-8.
async function traced(name, options, sort) {
  const result = await digitizeAsTraced(sourceOf(name), options);
  return { result, ordered: orderResult(result, sort) };
}

// The image has just been read as a regular file, so its bytes can be embedded.
async function overlayOf(name, result, options) {
  const points = flatPoints(result);
  const shown = await viewableImage(fs.readFileSync(filePath(name)), result.format);
  return overlaySvg({
    bytes: shown.bytes,
    type: shown.format,
    width: result.width,
    height: result.height,
    points: { x: points.pixelX, y: points.pixelY },
    mode: options.mode ?? result.settings?.mode,
    region: options.region,
    extra: [...excludedOutlines(result), ...evidenceMarks(result)],
    axes: result.calibration,
  });
}

// trace: the points as text in the chosen format and, on request, the overlay SVG; a
// PDF's figures as document-job.js prints them.
async function traceImage(task) {
  const { image, options, sort, format, withOverlay } = task;
  const figures = await traceDocument(task);
  if (figures) return figures;
  const { result, ordered } = await traced(image, options, sort);
  return {
    text: formatResult(task.atX ? atChosenX(ordered, task.atX) : ordered, format),
    svg: withOverlay ? await overlayOf(image, result, options) : null,
    warnings: result.warnings,
    empty: flatPoints(result).x.length === 0,
    calibration: saysCalibration(result.calibration, options) ? calibrationLines(result) : [],
  };
}

// The points, or each series' points, as y at the chosen x (what the points carried
// beside x and y, evidence and categories, belongs to the traced points only).
function atChosenX(result, at) {
  const one = ({ x, y, pixelX: _px, pixelY: _py, label: _label, boxes: _boxes, ...rest }) => {
    for (const key of evidenceColumns) delete rest[key];
    return { ...rest, ...valuesAtX({ x, y }, at) };
  };
  if (result.series) return { ...result, series: result.series.map(one) };
  const read = one(result);
  // One colour read in each panel of a figure: each panel's points too.
  return read.panels?.[0]?.x ? { ...read, panels: read.panels.map(one) } : read;
}

// The calibration in a line per axis; for a figure read panel by panel, each panel's.
function calibrationLines(result) {
  const panels = result.panels ?? [];
  if (panels.length < 2 || !panels[0].calibration) return describeCalibration(result.calibration);
  return panels.flatMap((p) =>
    describeCalibration(p.calibration).map((line) => `panel ${p.panel}: ${line}`),
  );
}

// project: every series of a saved project, each traced as its own trace (with the ends
// moved by hand, or its hand edits calibrated as its trace would be), in one text with a series column when there
// are several, as the page's export of every series.
async function traceProject({ image, series, format, withOverlay }) {
  const list = [];
  for (const one of series) {
    const { result, ordered } = await traced(image, one.options, one.sort);
    const read = one.evidence ? withMovedEvidence(ordered, one.evidence, one.name) : ordered;
    const points = one.points ? editedPoints(one.points, result.calibration) : read;
    list.push({ one, result: one.points ? result : read, points });
  }
  const [first] = list;
  const record = ({ one, points }) => ({
    series: one.name,
    ...(format === 'json' ? { color: one.options.color } : {}),
    x: points.x,
    y: points.y,
    ...(points.label ? { label: points.label } : {}),
    ...evidenceOf(points),
  });
  const text =
    list.length > 1
      ? formatSeriesList(list.map(record), format)
      : first.one.points
        ? formatPoints(first.points, format)
        : formatResult(first.points, format);
  return {
    text,
    svg: withOverlay ? await overlayOf(image, first.result, first.one.options) : null,
    warnings: list.flatMap(({ result }) => result.warnings ?? []),
    calibration: saysCalibration(first.result.calibration, first.one.options)
      ? describeCalibration(first.result.calibration)
      : [],
  };
}

// Points edited by hand ([[x, y], ...] pixels) in data values under the calibration the
// series' trace used, with their categories on a categorical axis.
function editedPoints(points, calibration) {
  const pixelX = points.map((p) => p[0]);
  const pixelY = points.map((p) => p[1]);
  const values = calibrateChecked({ x: pixelX, y: pixelY }, axesOfCalibration(calibration));
  const label = categoryLabels(pixelX, pixelY, calibration);
  return { ...values, ...(label ? { label } : {}) };
}

// The command says what it read from the image when it used that, or was asked to read it.
function saysCalibration(calibration, options) {
  const used = calibration && (calibration.x.source === 'auto' || calibration.y.source === 'auto');
  return Boolean(used) || options.xAxis === 'auto' || options.yAxis === 'auto';
}

function calibrationOf(options) {
  const axes = { xAxis: options.xAxis ?? null, yAxis: options.yAxis ?? null };
  const points = options.calibrationPoints ? { calibrationPoints: options.calibrationPoints } : {};
  return { ...axes, logX: options.logX === true, logY: options.logY === true, ...points };
}

// The points of a result line; those of several series (no colour given) each carry
// their series' colour, as the series column of trace's csv does.
function batchPoints(ordered) {
  const points = (one) => JSON.parse(formatPoints(one, 'json')).points;
  if (!ordered.series) return points(ordered);
  return ordered.series.flatMap((one) => points(one).map((p) => ({ series: one.color, ...p })));
}

// batch: the job's result line, without its index and image (the command adds them).
async function batchImage({ file, options, sort }) {
  const { result, ordered } = await traced(file, options, sort);
  const fields = {
    points: batchPoints(ordered),
    calibration: result.calibration
      ? calibrationSummary(result.calibration)
      : calibrationOf(options),
  };
  if (result.warnings && result.warnings.length) fields.warnings = result.warnings;
  return { fields };
}

const kinds = { trace: traceImage, project: traceProject, batch: batchImage };

// A command names its own flag where the library names its option (maxPixels is
// --max-pixels on the command line); flags maps one to the other.
function withFlag(message, option, flags) {
  const flag = option !== undefined && flags ? flags[option] : undefined;
  return flag ? message.replace(new RegExp(`\\b${option}\\b`, 'g'), flag) : message;
}

async function runTask(task) {
  // known: a job whose failure is known before it runs (a bad manifest line), so that
  // it takes its turn among the others.
  if (task.kind === 'known') return { ok: false, message: task.message, named: false };
  try {
    return { ok: true, ...(await kinds[task.kind](task)) };
  } catch (error) {
    // Image errors name the file; for any other the command adds the name.
    const message = withFlag(failureText(error), error.option, task.flags);
    return { ok: false, message, named: namesFile(error) };
  }
}

module.exports = { runTask };
