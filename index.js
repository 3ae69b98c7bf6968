'use strict';

// The package's public names, one line each. Each is assigned as `exports.name`, a form
// that Node's CommonJS lexer reads, so that every name can also be imported by name from
// an ES module (index.mjs re-exports them). Every name here has its declaration in
// index.d.ts; the packed-package test checks both ways.
exports.trace = require('./lib/trace');
exports.extract = require('./lib/extract').extract;
exports.pixelsOfColor = require('./lib/pixels').pixelsOfColor;
exports.calibrate = require('./lib/calibrate').calibrate;
exports.readImage = require('./lib/image').readImage;
exports.digitize = require('./lib/digitize').digitize;
exports.modes = require('./lib/modes').modes;
exports.analyze = require('./lib/analyze').analyze;
exports.readAxes = require('./lib/axes').readAxes;
exports.stopOcr = require('./lib/axes').stopOcr;
