'use strict';

// Extremes and joins of lists that grow with the image (pixels, points, blobs): a loop,
// not a spread into a call, whose arguments live on the stack and overflow it past
// about 100000 elements.

function largest(values) {
  let found = -Infinity;
  for (const value of values) if (value > found || Number.isNaN(value)) found = value;
  return found;
}

function smallest(values) {
  let found = Infinity;
  for (const value of values) if (value < found || Number.isNaN(value)) found = value;
  return found;
}

// The lists one after another, as one Float64Array.
function concatenated(lists) {
  const joined = new Float64Array(lists.reduce((sum, list) => sum + list.length, 0));
  let at = 0;
  for (const list of lists) {
    joined.set(list, at);
    at += list.length;
  }
  return joined;
}

module.exports = { largest, smallest, concatenated };
