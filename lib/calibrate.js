'use strict';

// Pixel coordinates to data values. Each axis is fixed by two reference pixels with
// known values, [[pixel1, value1], [pixel2, value2]], and maps by linear interpolation
// (or interpolation of log10 of the value on a log axis). A y axis whose values grow
// upward simply has value2 > value1 at pixel2 < pixel1: the two-point form needs no
// flag for inverted axes. An axis left out keeps pixel coordinates.
const { describe, checkFlag } = require('./options');

function checkPairs(name, axis) {
  const isPair = (pair) =>
    Array.isArray(pair) && pair.length === 2 && pair.every((v) => typeof v === 'number');
  if (!Array.isArray(axis) || axis.length !== 2 || !axis.every(isPair)) {
    throw new TypeError(`${name} must be two [pixel, value] pairs; got ${describe(axis)}`);
  }
  if (!axis.flat().every(Number.isFinite)) {
    throw new RangeError(`${name} must hold finite numbers; got ${axis.flat()}`);
  }
}

// Returns the function from a pixel coordinate to a data value.
function axisMapping(name, axis, log) {
  if (axis === undefined || axis === null) {
    if (log) throw new TypeError(`${name} is needed for a log axis`);
    return (pixel) => pixel;
  }
  checkPairs(name, axis);
  const [[p1, v1], [p2, v2]] = axis;
  if (p1 === p2) {
    throw new RangeError(`${name}: the two reference pixels are both at ${p1}; they must differ`);
  }
  if (v1 === v2) {
    throw new RangeError(`${name}: the two reference values are both ${v1}; they must differ`);
  }
  if (log && !(v1 > 0 && v2 > 0)) {
    throw new RangeError(`${name}: a log axis needs positive values; got ${v1} and ${v2}`);
  }
  const span = p2 - p1;
  // (1 - t) * a + t * b gives back each reference value exactly at its own pixel.
  if (!log) {
    return (pixel) => {
      const t = (pixel - p1) / span;
      return (1 - t) * v1 + t * v2;
    };
  }
  const l1 = Math.log10(v1);
  const l2 = Math.log10(v2);
  return (pixel) => {
    const t = (pixel - p1) / span;
    return 10 ** ((1 - t) * l1 + t * l2);
  };
}

function checkPoints(points) {
  const ok =
    points !== null &&
    typeof points === 'object' &&
    isNumberList(points.x) &&
    isNumberList(points.y) &&
    points.x.length === points.y.length;
  if (!ok) {
    throw new TypeError(
      `points must be { x, y }, two lists of numbers of equal length; got ${describe(points)}`,
    );
  }
}

function isNumberList(list) {
  return (
    ArrayBuffer.isView(list) || (Array.isArray(list) && list.every((v) => typeof v === 'number'))
  );
}

// Builds the two axis mappings once; calibrate and digitize check options through it.
function calibration(options = {}) {
  const logX = checkFlag('logX', options.logX);
  const logY = checkFlag('logY', options.logY);
  return {
    mapX: axisMapping('xAxis', options.xAxis, logX),
    mapY: axisMapping('yAxis', options.yAxis, logY),
  };
}

function calibrate(points, options = {}) {
  checkPoints(points);
  const { mapX, mapY } = calibration(options);
  return { x: Float64Array.from(points.x, mapX), y: Float64Array.from(points.y, mapY) };
}

module.exports = { calibrate, calibration };
