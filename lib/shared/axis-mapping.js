'use strict';

// Pixel coordinate to data value on one axis fixed by two reference pixels with known
// values, [[pixel1, value1], [pixel2, value2]]: linear interpolation, or interpolation
// of log10 of the value on a log axis. The pairs are taken as checked (distinct pixels,
// distinct values, positive on a log axis).
function axisMapping(pairs, log) {
  const [[p1, v1], [p2, v2]] = pairs;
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

// Whether two pairs fix an axis: distinct pixels and values, positive on a log axis.
function axisUsable(pairs, log) {
  if (!pairs) return false;
  const [[p1, v1], [p2, v2]] = pairs;
  const finite = [p1, v1, p2, v2].every(Number.isFinite);
  return finite && p1 !== p2 && v1 !== v2 && (!log || (v1 > 0 && v2 > 0));
}

module.exports = { axisMapping, axisUsable };
