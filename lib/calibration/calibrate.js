'use strict';

// Pixel coordinates to data values. Each axis is fixed by two reference pixels with
// known values, [[pixel1, value1], [pixel2, value2]], and maps by linear interpolation
// (or interpolation of log10 of the value on a log axis). A y axis whose values grow
// upward simply has value2 > value1 at pixel2 < pixel1: the two-point form needs no
// flag for inverted axes. An axis left out keeps pixel coordinates. Points of known value
// (calibrationPoints) calibrate both axes at once where they are not parallel to the
// image edges (affine.js).
const { codes, codedError } = require('../errors');
const { axisMapping } = require('../shared/axis-mapping');
const { describe, optionError, checkOptionsObject, numbersAt, checkFlag } = require('../options');
const { checkCalibrationPoints, affineValues } = require('./affine');

// An axis as checked data, { pairs: [[p1, v1], [p2, v2]], log }, or null: plain data
// that crosses to a worker thread unchanged.
function checkAxis(name, axis, log) {
  if (axis === undefined || axis === null) {
    if (log) throw optionError(TypeError, name, 'is needed for a log axis');
    return null;
  }
  const shape = 'two [pixel, value] pairs';
  if (!Array.isArray(axis) || axis.length !== 2)
    throw optionError(TypeError, name, `must be ${shape}; got ${describe(axis)}`);
  const pairs = [0, 1].map((i) => numbersAt(name, axis[i], 2, shape, `${name}[${i}]`));
  return finiteAxis(name, pairs, log);
}

function finiteAxis(name, pairs, log) {
  const values = pairs.flat();
  if (!values.every(Number.isFinite))
    throw optionError(RangeError, name, `must hold finite numbers; got ${values}`);
  const [[p1, v1], [p2, v2]] = pairs;
  if (p1 === p2) {
    throw optionError(
      RangeError,
      name,
      `: the two reference pixels are both at ${p1}; they must differ`,
    );
  }
  if (v1 === v2) {
    throw optionError(
      RangeError,
      name,
      `: the two reference values are both ${v1}; they must differ`,
    );
  }
  if (log && !(v1 > 0 && v2 > 0)) {
    throw optionError(RangeError, name, `: a log axis needs positive values; got ${v1} and ${v2}`);
  }
  return { pairs, log };
}

// The function from a pixel coordinate to a data value of a checked axis.
function mappingOf(axis) {
  return axis === null ? (pixel) => pixel : axisMapping(axis.pairs, axis.log);
}

function checkPoints(points) {
  const ok =
    points !== null &&
    typeof points === 'object' &&
    isNumberList(points.x) &&
    isNumberList(points.y) &&
    points.x.length === points.y.length;
  if (!ok) {
    throw codedError(
      TypeError,
      codes.ARGUMENT,
      `points must be { x, y }, two lists of numbers of equal length; got ${describe(points)}`,
    );
  }
}

// Typed arrays of numbers, or plain arrays read element by element (a hole is refused).
function isNumberList(list) {
  if (ArrayBuffer.isView(list))
    return !(
      list instanceof DataView ||
      list instanceof BigInt64Array ||
      list instanceof BigUint64Array
    );
  if (!Array.isArray(list)) return false;
  for (let i = 0; i < list.length; i++) if (typeof list[i] !== 'number') return false;
  return true;
}

// The calibration options checked once: { x, y, affine }, each axis a checked axis or
// null, affine the checked calibration by points or null (then x and y are null).
function checkCalibrationOptions(options) {
  const { xAxis, yAxis, logX, logY, calibrationPoints } = checkOptionsObject(options);
  const log = { x: checkFlag('logX', logX), y: checkFlag('logY', logY) };
  const affine = checkCalibrationPoints(calibrationPoints, log);
  if (affine && (xAxis !== undefined || yAxis !== undefined)) {
    throw optionError(
      TypeError,
      'calibrationPoints',
      'calibrates both axes: give it or xAxis and yAxis, not both',
    );
  }
  if (affine) return { x: null, y: null, affine };
  return { x: checkAxis('xAxis', xAxis, log.x), y: checkAxis('yAxis', yAxis, log.y), affine: null };
}

// axes: as checkCalibrationOptions returns them.
function calibrateChecked(points, axes) {
  if (axes.affine) {
    const valuesAt = affineValues(axes.affine);
    const x = new Float64Array(points.x.length);
    const y = new Float64Array(points.x.length);
    for (let i = 0; i < x.length; i++) [x[i], y[i]] = valuesAt(points.x[i], points.y[i]);
    return { x, y };
  }
  return {
    x: Float64Array.from(points.x, mappingOf(axes.x)),
    y: Float64Array.from(points.y, mappingOf(axes.y)),
  };
}

// The checked axes of a result's calibration, to map more pixels as its points were.
function axesOfCalibration(calibration) {
  if (calibration.affine) return { x: null, y: null, affine: calibration.affine };
  const axis = (pairs, log) => (pairs ? { pairs, log } : null);
  return {
    x: axis(calibration.xAxis, calibration.logX),
    y: axis(calibration.yAxis, calibration.logY),
    affine: null,
  };
}

function calibrate(points, options) {
  const axes = checkCalibrationOptions(options);
  checkPoints(points);
  return calibrateChecked(points, axes);
}

module.exports = { calibrate, calibrateChecked, checkCalibrationOptions, axesOfCalibration };
