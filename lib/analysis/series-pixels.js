'use strict';

// The pixels of one series colour in an analysed chart, as the native analysis finds
// them: coverage unmixing against the plot's background and gridlines, the other inks of
// the chart as competitors, the legend left out, short occlusions bridged, and the mask
// split into markers and stroke. Pixels come back in row-major order, as the horizontal
// grouping expects.
const addon = require('../addon');

// options.box replaces the inner plot area; options.leftOut adds boxes to leave out;
// options.maxSelected refuses a series of more pixels (ERR_LIMIT).
// run: the native call, analysisSeriesAsync for a promise of the mask made on the
// runtime's thread pool.
function seriesPixels(image, layout, target, options = {}, run = addon.analysisSeries) {
  return run(image, {
    color: target,
    scene: layout.scene,
    box: options.box,
    leftOut: options.leftOut || [],
    maxSelected: options.maxSelected,
  });
}

module.exports = { seriesPixels };
