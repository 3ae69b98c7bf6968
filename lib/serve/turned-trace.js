'use strict';

// A turned chart (a scan squared up by eye) read for the page as digitize and analyze read
// it: upright. The server keeps each image's upright view, found once, and a session of
// the upright image; the axes, the analysis and the points come back in the image's own
// pixels, and so do the pixels a trace used, for the page's preview.
const {
  uprightView,
  digitizeUpright,
  sourceReading,
  sourceAnalysis,
} = require('../axes/upright-view');
const { withAutoAxes } = require('../axes');
const { ImageSession } = require('../session');

const uprights = new WeakMap();
const madeUpright = new WeakMap();

// Resolves to { view, session } for a turned image, null for an upright one.
function uprightOf(session) {
  if (!uprights.has(session)) {
    const found = uprightView(session.image).then((view) => {
      const upright = view && { view, session: new ImageSession(view.image) };
      if (upright) madeUpright.set(session, upright);
      return upright;
    });
    uprights.set(session, found);
  }
  return uprights.get(session);
}

// The bytes the upright copy of a session's image holds (its pixels and masks), for the
// server's budget; 0 for an image read as it is.
function uprightBytes(session) {
  return madeUpright.get(session)?.session.heldBytes() ?? 0;
}

// The axes read from the image, a turned one read upright (with the affine map of both
// axes, as readAxes gives it), in the image's pixels.
async function axesOf(session) {
  const upright = await uprightOf(session);
  if (!upright) return session.axes();
  const read = await upright.session.axes();
  return sourceReading(upright.view, read, await upright.session.prepareLayout());
}

// analyse(session) resolves to what the page is told of a chart; a turned one is analysed
// upright and answered in its own pixels.
async function analysisOf(session, analyse) {
  const upright = await uprightOf(session);
  if (!upright) return analyse(session);
  const analysis = await analyse(upright.session);
  return sourceAnalysis(upright.view, analysis, upright.session.layout());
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

module.exports = { uprightOf, uprightBytes, tracedTurned, axesOf, analysisOf };
