'use strict';

// Affine maps as six numbers [a, b, c, d, e, f], the form PDF and SVG write them in:
// a point (x, y) goes to (a x + c y + e, b x + d y + f).
const identity = Object.freeze([1, 0, 0, 1, 0, 0]);

// The map that applies `inner` first, then `outer`.
function multiply(outer, inner) {
  const [a, b, c, d, e, f] = outer;
  const [p, q, r, s, t, u] = inner;
  return [
    a * p + c * q,
    b * p + d * q,
    a * r + c * s,
    b * r + d * s,
    a * t + c * u + e,
    b * t + d * u + f,
  ];
}

function apply(m, x, y) {
  return [m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]];
}

// How much the map stretches a length, as the mean of its two axes' stretches: the
// width of a stroke drawn under it.
function lengthScale(m) {
  return Math.sqrt(Math.abs(m[0] * m[3] - m[1] * m[2]));
}

module.exports = { identity, multiply, apply, lengthScale };
