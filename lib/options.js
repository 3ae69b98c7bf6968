'use strict';

// Checks of the friendly API's options. Each check returns the value to use or throws
// a TypeError (wrong kind of value) or RangeError (right kind, impossible value) whose
// message starts with the option's name, so a caller sees at once what to fix.
const { modes } = require('./modes');

function describe(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (typeof value === 'bigint') return `${value}n`;
  if (typeof value === 'symbol' || typeof value === 'function') return typeof value;
  if (Array.isArray(value)) return 'an array';
  if (value === null || typeof value !== 'object') return String(value);
  return 'an object';
}

function checkMode(mode) {
  if (!modes.includes(mode)) {
    throw new TypeError(`mode must be one of ${modes.join(', ')}; got ${describe(mode)}`);
  }
  return mode;
}

function checkNumber(name, value) {
  if (typeof value !== 'number')
    throw new TypeError(`${name} must be a number; got ${describe(value)}`);
  return value;
}

function checkSize(size) {
  checkNumber('size', size);
  if (!(size > 0) || size === Infinity) {
    throw new RangeError(`size must be a positive finite number of pixels; got ${size}`);
  }
  return size;
}

function checkFraction(fraction) {
  checkNumber('fraction', fraction);
  if (!(fraction >= 0 && fraction <= 1)) {
    throw new RangeError(`fraction must lie between 0 and 1; got ${fraction}`);
  }
  return fraction;
}

function checkTolerance(tolerance) {
  checkNumber('tolerance', tolerance);
  if (!(tolerance >= 0)) {
    throw new RangeError(`tolerance must be a distance of 0 or more; got ${tolerance}`);
  }
  return tolerance;
}

// A region is [x0, y0, x1, y1] in pixels, both corners included.
function checkRegion(region) {
  if (region === undefined || region === null) return null;
  const shaped =
    Array.isArray(region) && region.length === 4 && region.every((v) => typeof v === 'number');
  if (!shaped)
    throw new TypeError(`region must be [x0, y0, x1, y1] in pixels; got ${describe(region)}`);
  if (!region.every(Number.isFinite))
    throw new RangeError(`region must hold finite numbers; got ${region}`);
  const [x0, y0, x1, y1] = region;
  if (x0 > x1 || y0 > y1) {
    throw new RangeError(`region must have x0 <= x1 and y0 <= y1; got ${region}`);
  }
  return [x0, y0, x1, y1];
}

function checkFlag(name, value) {
  if (value === undefined) return false;
  if (typeof value !== 'boolean')
    throw new TypeError(`${name} must be true or false; got ${describe(value)}`);
  return value;
}

module.exports = {
  describe,
  checkMode,
  checkSize,
  checkFraction,
  checkTolerance,
  checkRegion,
  checkFlag,
};
