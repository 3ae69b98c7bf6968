'use strict';

// Parsing of option values given as text on the command line; each failure is a
// UsageError naming the flag.
const { UsageError } = require('./usage');

function parseNumber(flag, text, command) {
  const value = Number(text);
  if (text.trim() === '' || Number.isNaN(value)) {
    throw new UsageError(`${flag} must be a number; got "${text}"`, command);
  }
  return value;
}

function parseCount(flag, text, command) {
  const value = parseNumber(flag, text, command);
  if (!Number.isInteger(value) || value < 1) {
    throw new UsageError(`${flag} must be a whole number of 1 or more; got "${text}"`, command);
  }
  return value;
}

function parseRegion(text, command) {
  const parts = text.split(',');
  if (parts.length !== 4)
    throw new UsageError(`--region must be X0,Y0,X1,Y1; got "${text}"`, command);
  return parts.map((part) => parseNumber('--region', part, command));
}

// "PX1=V1,PX2=V2" to [[PX1, V1], [PX2, V2]].
function parseAxis(flag, text, command) {
  const pairs = text.split(',').map((pair) => pair.split('='));
  if (pairs.length !== 2 || pairs.some((pair) => pair.length !== 2)) {
    throw new UsageError(`${flag} must be PIXEL1=VALUE1,PIXEL2=VALUE2; got "${text}"`, command);
  }
  return pairs.map((pair) => pair.map((part) => parseNumber(flag, part, command)));
}

module.exports = { parseNumber, parseCount, parseRegion, parseAxis };
