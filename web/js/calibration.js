// The page's axes as a mapping from pixel to data values, by the library's own axis
// mapping and affine calibration (lib/shared), so the page's table and `plotsift trace
// --project` print the same numbers.
import { axisMapping, axisUsable } from './shared/axis-mapping.js';
import { affineCalibration } from './shared/affine-calibration.js';

// The [[pixel, value], [pixel, value]] pairs of one axis from its two marks, or null
// while a mark or a value is missing.
export function axisPairs(marks, axis) {
  const coordinate = axis === 'x' ? 0 : 1;
  const done = marks.every((mark) => mark && mark.at && Number.isFinite(mark.value));
  return done ? marks.map((mark) => [mark.at[coordinate], mark.value]) : null;
}

// The points placed with both values typed, as digitize's calibrationPoints take them.
export function placedPoints(axes) {
  return axes.points
    .filter((point) => point?.at && point.value.every(Number.isFinite))
    .map(({ at: [px, py], value: [x, y] }) => ({ px, py, x, y }));
}

// The calibration by points, or null while fewer than three fix a map.
export function pointsFit(axes) {
  const placed = placedPoints(axes);
  const marks = placed.map(({ px, py, x, y }) => ({ at: [px, py], value: [x, y] }));
  const fit = affineCalibration(marks, { x: axes.logX, y: axes.logY });
  return fit && { ...fit, points: placed };
}

// at(px, py): the data values [x, y] of a pixel; x(px) and y(py) the same, one axis at a
// time, when the axes are calibrated one at a time. calibrated: which axes map to data.
export function mappings(axes) {
  if (axes.byPoints) {
    const fit = pointsFit(axes);
    const at = fit ? (px, py) => [fit.x(px, py), fit.y(px, py)] : (px, py) => [px, py];
    return { at, calibrated: { x: fit !== null, y: fit !== null }, fit };
  }
  const identity = (pixel) => pixel;
  const one = (axis, log) => {
    const pairs = axisPairs(axes[axis], axis);
    return axisUsable(pairs, log) ? axisMapping(pairs, log) : null;
  };
  const x = one('x', axes.logX) ?? identity;
  const y = one('y', axes.logY) ?? identity;
  return {
    x,
    y,
    at: (px, py) => [x(px), y(py)],
    calibrated: { x: x !== identity, y: y !== identity },
    fit: null,
  };
}

// The calibration as the server's trace and a project take it.
export function calibrationOptions(axes) {
  if (axes.byPoints) {
    const fit = pointsFit(axes);
    return fit ? { calibrationPoints: fit.points, logX: axes.logX, logY: axes.logY } : {};
  }
  const xAxis = axisPairs(axes.x, 'x');
  const yAxis = axisPairs(axes.y, 'y');
  return {
    ...(xAxis ? { xAxis, logX: axes.logX } : {}),
    ...(yAxis ? { yAxis, logY: axes.logY } : {}),
  };
}
