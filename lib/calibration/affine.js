'use strict';

// A calibration by points of known value, for a chart whose axes are not parallel to the
// image edges (a rotated or sheared scan): each value depends on both pixel coordinates,
// value = A * pixel + b (log10 of the value on a log axis).
// In:  calibrationPoints [{ px, py, x, y }, ...], three or more clicked points with the
//      data values they stand for; logX, logY as for two-point axes.
// Out: the checked affine calibration, plain data that crosses to a worker thread:
//      { points, logX, logY, coefficients: { x: [a, b, c], y: [d, e, f] }, offsets },
//      x (or log10 x) = a px + b py + c, offsets each point's misfit in pixels. The
//      automatic axes of a rotated frame give the same object from the ticks they read.
// Cost: linear in the points (at most maxPoints).
const { affineCalibration, affineMap, affineMiss } = require('../shared/affine-calibration');
const { describe, optionError, checkKnownKeys } = require('../options');
const { codes, codedError } = require('../errors');

const option = 'calibrationPoints';
const pointKeys = ['px', 'py', 'x', 'y'];
// Three fix the map and a fourth checks it; a few dozen cover any use by hand.
const maxPoints = 100;

// An error about one point names it (calibrationPoints[2].y) and the option.
const pointError = (Kind, name, text) => codedError(Kind, codes.OPTION, `${name}${text}`, option);

function checkPoint(point, i) {
  const name = `${option}[${i}]`;
  if (point === null || typeof point !== 'object' || Array.isArray(point))
    throw pointError(TypeError, name, ` must be { px, py, x, y }; got ${describe(point)}`);
  checkKnownKeys(point, pointKeys, `key of ${name}`);
  for (const key of pointKeys) {
    if (typeof point[key] !== 'number')
      throw pointError(TypeError, name, `.${key} must be a number; got ${describe(point[key])}`);
    if (!Number.isFinite(point[key]))
      throw pointError(RangeError, name, `.${key} must be finite; got ${point[key]}`);
  }
  return { px: point.px, py: point.py, x: point.x, y: point.y };
}

function checkLogValues(points, log) {
  for (const axis of ['x', 'y']) {
    const bad = points.findIndex((p) => !(p[axis] > 0));
    if (log[axis] && bad >= 0) {
      const flag = axis === 'x' ? 'logX' : 'logY';
      throw optionError(
        RangeError,
        option,
        `: point ${bad + 1} has ${axis} = ${points[bad][axis]}; a log axis (${flag}) needs positive values`,
      );
    }
  }
}

// What makes three or more points fix no map, said so the person knows which to move.
function unfitReason(points) {
  const spans = (a, b, c) =>
    Math.abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) > 0;
  const some = (key0, key1) =>
    points.some((a, i) =>
      points.some((b, j) =>
        points.some(
          (c, k) =>
            i < j && j < k && spans([a[key0], a[key1]], [b[key0], b[key1]], [c[key0], c[key1]]),
        ),
      ),
    );
  if (!some('px', 'py')) return ': the points lie on one line of the image; pick three that do not';
  return ': the values lie on one line (both axes need two distinct values each); check them';
}

// calibrationPoints as given, with logX and logY, to the checked affine calibration, or
// null when none is given.
function checkCalibrationPoints(points, log) {
  if (points === undefined || points === null) return null;
  const shape = `three or more { px, py, x, y } points`;
  if (!Array.isArray(points))
    throw optionError(TypeError, option, `must be ${shape}; got ${describe(points)}`);
  if (points.length < 3 || points.length > maxPoints) {
    throw optionError(
      RangeError,
      option,
      `must hold 3 to ${maxPoints} points (three fix the map); got ${points.length}`,
    );
  }
  const checked = points.map(checkPoint);
  checkLogValues(checked, log);
  const fit = affineCalibration(
    checked.map((p) => ({ at: [p.px, p.py], value: [p.x, p.y] })),
    log,
  );
  if (!fit) throw optionError(RangeError, option, unfitReason(checked));
  return {
    points: checked,
    logX: log.x,
    logY: log.y,
    coefficients: fit.coefficients,
    offsets: fit.offsets,
  };
}

// The function from a pixel to its data values under a checked affine calibration.
function affineValues(affine) {
  const map = affineMap(affine.coefficients, { x: affine.logX, y: affine.logY });
  return (px, py) => [map.x(px, py), map.y(px, py)];
}

function affineWarnings(affine) {
  if (!affine) return [];
  const { points, offsets } = affine;
  const miss = affineMiss(
    points.map((p) => [p.px, p.py]),
    offsets,
  );
  if (!miss.beyond) return [];
  return [
    `the ${points.length} calibration points fit no one map: they lie up to ${miss.worst.toFixed(1)} pixels from it; check their places and values`,
  ];
}

module.exports = { checkCalibrationPoints, affineValues, affineWarnings };
