'use strict';

// The pixels of one series colour in an analysed chart, as the native analysis finds
// them: coverage unmixing against the plot's background and gridlines, the other inks of
// the chart as competitors, the legend left out, short occlusions bridged, and the mask
// split into markers and stroke. Pixels come back in row-major order, as the horizontal
// grouping expects.
const addon = require('../addon');

// options.box replaces the inner plot area; options.keepLegend reads the legend too;
// options.leftOut adds boxes to leave out; options.bridge false bridges no occlusion.
// run: the native call, analysisSeriesAsync for a promise of the mask made on the
// runtime's thread pool.
function seriesPixels(image, layout, target, options = {}, run = addon.analysisSeries) {
  return run(image, {
    color: target,
    scene: layout.scene,
    box: options.box,
    leftOut: options.leftOut || [],
    keepLegend: options.keepLegend === true,
    bridge: options.bridge !== false,
  });
}

// Seven numbers a blob in the native table: box, pixel count, centroid.
function blobsOf(table) {
  const blobs = [];
  for (let i = 0; i < table.length; i += 7) {
    blobs.push({
      x0: table[i],
      y0: table[i + 1],
      x1: table[i + 2],
      y1: table[i + 3],
      pixels: table[i + 4],
      cx: table[i + 5],
      cy: table[i + 6],
    });
  }
  return blobs;
}

module.exports = { seriesPixels, blobsOf };
