'use strict';

// The order in which points are listed by a data value: ascending, NaN last, equal values
// (and NaN) keeping their order. Returns the indices of `keys` in that order.
function ascendingOrder(keys) {
  return Array.from(keys, (_, i) => i).sort((a, b) => {
    const [ka, kb] = [keys[a], keys[b]];
    if (Number.isNaN(ka) || Number.isNaN(kb)) return Number.isNaN(ka) - Number.isNaN(kb) || a - b;
    return ka === kb ? a - b : ka < kb ? -1 : 1;
  });
}

module.exports = { ascendingOrder };
