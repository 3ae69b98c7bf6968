// The page's axes as mappings from pixel to data value, by the library's own axis mapping
// (lib/shared), so the page's table and `plotsift trace --project` print the same numbers.
import { axisMapping, axisUsable } from './shared/axis-mapping.js';

// The [[pixel, value], [pixel, value]] pairs of one axis from its two marks, or null
// while a mark or a value is missing.
export function axisPairs(marks, axis) {
  const coordinate = axis === 'x' ? 0 : 1;
  const done = marks.every((mark) => mark && mark.at && Number.isFinite(mark.value));
  return done ? marks.map((mark) => [mark.at[coordinate], mark.value]) : null;
}

export function mappings(axes) {
  const identity = (pixel) => pixel;
  const one = (axis, log) => {
    const pairs = axisPairs(axes[axis], axis);
    return axisUsable(pairs, log) ? axisMapping(pairs, log) : null;
  };
  const x = one('x', axes.logX);
  const y = one('y', axes.logY);
  return { x: x ?? identity, y: y ?? identity, calibrated: { x: x !== null, y: y !== null } };
}
