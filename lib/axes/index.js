'use strict';

// The automatic calibration: readAxes(source) reads both axes of a chart image, and
// withAutoAxes fills in the axes a caller did not give from it, saying where each came
// from; describeCalibration puts that in a line per axis.
const { readImage } = require('../decode/image');
const { optionError } = require('../options');
const { readAxesOfImage } = require('./read-axes');
const { findLayoutAsync } = require('../analysis/layout');
const { stopOcr } = require('./ocr-engine');
const { uprightView, sourceReading } = require('./upright-view');
const { timeText } = require('./label-date');

// A decoded image ({ width, height, data }) is used as it is; anything else is read.
async function decoded(source) {
  const isImage =
    source !== null &&
    typeof source === 'object' &&
    !(source instanceof Uint8Array) &&
    Number.isInteger(source.width) &&
    source.data instanceof Uint8Array;
  if (!isImage) return readImage(source);
  const { width, height, data } = source;
  if (!(width > 0 && height > 0 && data.length >= width * height * 4)) {
    throw optionError(
      TypeError,
      'source',
      `: a decoded image needs width × height × 4 bytes of RGBA data; got ${width} × ${height} and ${data.length} bytes`,
    );
  }
  return source;
}

// A turned chart (a scan) is read upright and answered in the image's pixels.
async function readAxes(source) {
  const image = await decoded(source);
  const view = await uprightView(image);
  const seen = view ? view.image : image;
  const layout = await findLayoutAsync(seen);
  const read = await readAxesOfImage(seen, layout.axes);
  return view ? sourceReading(view, read, layout) : read;
}

// Which axes the caller leaves to the image: an axis not given, or given as 'auto'. The
// options without those go on to be checked as today.
// Points of known value calibrate both axes, so neither is read.
function axesRequest(given) {
  const byPoints = given.calibrationPoints !== undefined && given.calibrationPoints !== null;
  const auto = {
    x: !byPoints && (given.xAxis === undefined || given.xAxis === 'auto'),
    y: !byPoints && (given.yAxis === undefined || given.yAxis === 'auto'),
  };
  const rest = { ...given };
  if (given.xAxis === 'auto') delete rest.xAxis;
  if (given.yAxis === 'auto') delete rest.yAxis;
  return { auto, given: rest };
}

// One axis of the result's calibration: where it came from and, read or given, its scale
// and two reference pairs (null when the points stay in pixels on that axis).
function axisReport(checkedAxis, read) {
  if (checkedAxis) {
    return {
      source: 'given',
      scale: checkedAxis.log ? 'log' : 'linear',
      calibration: checkedAxis.pairs,
    };
  }
  if (!read) {
    return {
      source: 'none',
      scale: null,
      calibration: null,
      reason: 'pixel coordinates asked for',
    };
  }
  if (read.calibration && read.confident) return { source: 'auto', ...read };
  const reason = read.scale === 'category' ? 'a categorical axis' : read.reason;
  return { source: 'none', ...read, calibration: null, reason };
}

// checked: the checked digitize options, with autoAxes from axesRequest. Reads the axes
// left to the image, and resolves to the options with those axes filled in where the
// reading is confident, and the calibration to report:
// { xAxis, yAxis, logX, logY, x: { source: 'given' | 'auto' | 'none', ... }, y }.
// session: the image's ImageSession, which reads the axes once.
async function withAutoAxes(session, checked) {
  if (checked.axes.affine) return { checked, calibration: affineReport(checked.axes.affine) };
  const auto = checked.autoAxes || { x: false, y: false };
  const wanted = { x: auto.x && !checked.axes.x, y: auto.y && !checked.axes.y };
  const read = wanted.x || wanted.y ? await session.axes() : {};
  const x = axisReport(checked.axes.x, wanted.x ? read.x : null);
  const y = axisReport(checked.axes.y, wanted.y ? read.y : null);
  const axisOf = (r) => (r.calibration ? { pairs: r.calibration, log: r.scale === 'log' } : null);
  const axes = { x: axisOf(x), y: axisOf(y) };
  const calibration = {
    xAxis: x.calibration,
    yAxis: y.calibration,
    logX: x.scale === 'log',
    logY: y.scale === 'log',
    x,
    y,
  };
  return { checked: { ...checked, axes: { ...axes, affine: null } }, calibration };
}

// The calibration by points given, reported as the two-point axes are: no pairs per
// axis, the points in the form the option takes, and the map they fix.
function affineReport(affine) {
  const axis = (log) => ({ source: 'given', scale: log ? 'log' : 'linear', calibration: null });
  return {
    xAxis: null,
    yAxis: null,
    logX: affine.logX,
    logY: affine.logY,
    calibrationPoints: affine.points,
    affine,
    x: axis(affine.logX),
    y: axis(affine.logY),
  };
}

const digits = (v) => String(Number(v.toPrecision(6)));

// What was read of one axis, in a line: "linear from 7 labelled ticks, pixel 80.5 = 0 ...
// pixel 560.2 = 12, residual 0.2 px", the categories, or why it was not read.
function describeReadAxis(read) {
  if (read.scale === 'category') {
    return `categories ${read.ticks.map((t) => `"${t.text}"`).join(', ')}`;
  }
  if (!read.calibration || !read.confident) return `not calibrated (${read.reason})`;
  const [[p1, v1], [p2, v2]] = read.calibration;
  const value = (v) => (read.scale === 'time' ? timeText(v, read.timeKind) : digits(v));
  const dropped = read.rejected.length
    ? `; dropped ${read.rejected.map((r) => `"${r.text}"`).join(', ')}`
    : '';
  return (
    `${read.scale} from ${read.confidence.ticksUsed} labelled ticks, ` +
    `pixel ${p1.toFixed(1)} = ${value(v1)} ... pixel ${p2.toFixed(1)} = ${value(v2)}, ` +
    `residual ${read.residual.toFixed(1)} px${dropped}`
  );
}

// One line per axis for the command's standard error, as describeReadAxis says it, with
// what that means for the values.
function describeAxis(name, entry) {
  if (entry.source === 'given') return `${name}: as given`;
  const text =
    entry.source === 'auto'
      ? describeReadAxis(entry)
      : describeReadAxis({ ...entry, confident: false });
  return entry.source === 'auto' ? `${name}: ${text}` : `${name}: ${text}; values are pixels`;
}

// The calibration without the ticks read, for a results line.
function calibrationSummary(calibration) {
  const brief = ({ source, scale, reason }) => ({ source, scale, ...(reason ? { reason } : {}) });
  const summary = { ...calibration, x: brief(calibration.x), y: brief(calibration.y) };
  delete summary.affine;
  return summary;
}

function describeCalibration(calibration) {
  return ['x', 'y'].map((name) => describeAxis(name, calibration[name]));
}

module.exports = {
  readAxes,
  axesRequest,
  withAutoAxes,
  describeCalibration,
  describeReadAxis,
  calibrationSummary,
  stopOcr,
};
