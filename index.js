'use strict';

// The package's public names, one line each. Each is assigned as `exports.name`, a form
// that Node's CommonJS lexer reads, so that every name can also be imported by name from
// an ES module (index.mjs re-exports them). Every name here has its declaration in
// index.d.ts; the packed-package test checks both ways.
exports.trace = require('./lib/tracing/trace');
exports.extract = require('./lib/tracing/extract').extract;
exports.pixelsOfColor = require('./lib/selection/pixels').pixelsOfColor;
exports.calibrate = require('./lib/calibration/calibrate').calibrate;
exports.readImage = require('./lib/decode/image').readImage;
exports.digitize = require('./lib/digitize').digitize;
exports.readDocument = require('./lib/document').readDocument;
exports.modes = require('./lib/modes').modes;
exports.analyze = require('./lib/analyze').analyze;
exports.readAxes = require('./lib/axes').readAxes;
exports.stopOcr = require('./lib/axes').stopOcr;
exports.setDigitizeLimits = require('./lib/work-queue').setDigitizeLimits;
exports.codes = require('./lib/errors').codes;
exports.PlotsiftError = require('./lib/errors').PlotsiftError;
exports.ImageError = require('./lib/errors').ImageError;
exports.ProjectError = require('./lib/errors').ProjectError;
exports.UsageError = require('./lib/errors').UsageError;
exports.OutputError = require('./lib/errors').OutputError;
exports.HttpError = require('./lib/errors').HttpError;
exports.DocumentError = require('./lib/document/errors').DocumentError;
