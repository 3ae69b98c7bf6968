'use strict';

const { isProxy } = require('node:util').types;
const addon = require('../addon');

// The native call reads a plain Array element by element through the runtime, about
// 150 ns a read. Where the same reads can be made here with identical effects, the
// elements are copied into Float64Arrays, which the addon reads through their data
// pointer: the property reads below are the same [[Get]]s, in the same order (xs[i],
// then ys[i]), as the addon's own, and the first non-number raises the same TypeError
// the addon would raise at that element. Anything else goes to the addon unchanged.
const largestCount = 2147483647;

function isPlainArray(value) {
  return Array.isArray(value) && !isProxy(value);
}

function isCoordinateArray(value) {
  return isPlainArray(value) || (ArrayBuffer.isView(value) && !(value instanceof DataView));
}

// Only counts within both arrays are copied: the copies are sized by the count, and a
// read past the end is left to the addon, which fails at the first missing element.
function readsIdentically(xs, ys, count, size, mode, fraction) {
  return (
    typeof count === 'number' &&
    count > 0 &&
    count <= largestCount &&
    typeof size === 'number' &&
    typeof mode === 'string' &&
    typeof fraction === 'number' &&
    (isPlainArray(xs) || isPlainArray(ys)) &&
    isCoordinateArray(xs) &&
    isCoordinateArray(ys) &&
    Math.ceil(count) <= xs.length &&
    Math.ceil(count) <= ys.length
  );
}

function copyCoordinates(xs, ys, count) {
  const n = Math.ceil(count);
  const xCopy = new Float64Array(n);
  const yCopy = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    const x = xs[i];
    const y = ys[i];
    if (typeof x !== 'number' || typeof y !== 'number')
      throw new TypeError('A number was expected');
    xCopy[i] = x;
    yCopy[i] = y;
  }
  return [xCopy, yCopy];
}

function trace(xs, ys, count, size, mode, fraction) {
  if (!readsIdentically(xs, ys, count, size, mode, fraction)) {
    return addon.trace(xs, ys, count, size, mode, fraction);
  }
  const [xCopy, yCopy] = copyCoordinates(xs, ys, count);
  return addon.trace(xCopy, yCopy, count, size, mode, fraction);
}

// Looks like the addon's own function: no name, no declared parameters.
Object.defineProperty(trace, 'name', { value: '' });
Object.defineProperty(trace, 'length', { value: 0 });

module.exports = trace;
