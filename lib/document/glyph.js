'use strict';

// A glyph record (see pdf-drawing.js) from a run's origin (x, y), its advance along x
// and its em along y (negative where y grows downward), all mapped by m to the page.
const { apply } = require('./matrix');

function glyphAt(text, m, [x, y], advance, em, invisible = false) {
  const [x0, y0] = apply(m, x, y);
  const [x1, y1] = apply(m, x + advance, y);
  const [x2, y2] = apply(m, x, y + em);
  return { text, x: x0, y: y0, dx: x1 - x0, dy: y1 - y0, ux: x2 - x0, uy: y2 - y0, invisible };
}

module.exports = { glyphAt };
