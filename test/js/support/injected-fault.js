'use strict';

// Preloaded into the command (node --require) to stand for a fault of plotsift itself:
// counting an image's colours throws an error that is none of plotsift's own.
const pixels = require('../../../lib/selection/pixels');

pixels.colorCounts = () => {
  throw new TypeError("Cannot read properties of undefined (reading 'length')");
};
