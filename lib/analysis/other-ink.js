'use strict';

// Whether pixels of an image are ink other than the plot's background: what may hide a
// series (a gridline, another series) as opposed to a gap in it.
const backgroundDistance = 20;

// scene: { image, background }; returns isInk(x, y).
function otherInk({ image, background }) {
  const { data, width } = image;
  const limit = backgroundDistance * backgroundDistance;
  return (x, y) => {
    const at = 4 * (y * width + x);
    if (data[at + 3] === 0) return false;
    const dr = data[at] - background[0];
    const dg = data[at + 1] - background[1];
    const db = data[at + 2] - background[2];
    return dr * dr + dg * dg + db * db > limit;
  };
}

module.exports = { otherInk };
