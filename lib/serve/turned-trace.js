'use strict';

// A turned chart (a scan squared up by eye) traced for the page as digitize reads it:
// upright. The server keeps each image's upright view, found once, and a session of the
// upright image; the points come back in the image's own pixels, and so do the pixels a
// trace used, for the page's preview.
const { uprightView, digitizeUpright } = require('../axes/upright-view');
const { withAutoAxes } = require('../axes');
const { ImageSession } = require('../session');

const uprights = new WeakMap();

// Resolves to { view, session } for a turned image, null for an upright one.
function uprightOf(session) {
  if (!uprights.has(session)) {
    const found = uprightView(session.image).then(
      (view) => view && { view, session: new ImageSession(view.image) },
    );
    uprights.set(session, found);
  }
  return uprights.get(session);
}

// The upright pixels of a selection at the nearest pixels of the image (those that fall
// outside it, from the upright canvas' corners, left out): the preview only shows them.
const sourcePixelsOf = new WeakMap();

function sourcePixels(view, pixels) {
  if (!sourcePixelsOf.has(pixels)) {
    const { width, height } = view.source;
    const xs = [];
    const ys = [];
    for (let i = 0; i < pixels.xs.length; i++) {
      const [x, y] = view.frame.toSource(pixels.xs[i], pixels.ys[i]).map(Math.round);
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      xs.push(x);
      ys.push(y);
    }
    sourcePixelsOf.set(pixels, { xs: Float64Array.from(xs), ys: Float64Array.from(ys) });
  }
  return sourcePixelsOf.get(pixels);
}

// traceChart(session, checked) resolves to { result, pixels } for an upright chart; the
// same for the turned one, in its own pixels.
async function tracedTurned(upright, checked, traceChart) {
  let pixels = null;
  const traceUpright = async (_image, inUpright, session) => {
    const traced = await traceChart(session, inUpright);
    pixels = traced.pixels;
    // The page gives the axes it has; none is read here.
    const asGiven = { ...inUpright, autoAxes: { x: false, y: false } };
    const { calibration } = await withAutoAxes(session, asGiven);
    return { ...traced.result, calibration };
  };
  const result = await digitizeUpright(upright.view, checked, traceUpright, upright.session);
  return { result, pixels: sourcePixels(upright.view, pixels) };
}

module.exports = { uprightOf, tracedTurned };
