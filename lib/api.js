'use strict';

// The friendly API beside trace: extract (named options, split results),
// pixelsOfColor (series pixels of a decoded image), calibrate (pixels to data values)
// and digitize (an image file or buffer all the way to data points).
const { extract } = require('./extract');
const { pixelsOfColor } = require('./pixels');
const { calibrate } = require('./calibrate');
const { digitize } = require('./digitize');
const { modes } = require('./modes');

module.exports = { extract, pixelsOfColor, calibrate, digitize, modes };
