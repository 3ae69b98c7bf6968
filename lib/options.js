'use strict';

// Checks of the friendly API's options, made once at the entry of each function. Each
// check returns the value to use or throws a TypeError (wrong kind of value) or a
// RangeError (right kind, impossible value) whose message starts with the option's name
// and which carries that name as error.option and the code ERR_OPTION, so a caller (the command maps it to its
// flag) sees at once what to fix.
const { modes } = require('./modes');
const { codes, codedError } = require('./errors');

// A user's text is quoted whole up to this many characters, then cut with its length
// said, so that a message stays one short line whatever was passed.
const quotedLength = 60;

function quoted(text) {
  if (text.length <= quotedLength) return JSON.stringify(text);
  return `${JSON.stringify(text.slice(0, quotedLength))}... (${text.length} characters)`;
}

function describe(value) {
  if (typeof value === 'string') return quoted(value);
  if (typeof value === 'bigint') return `${value}n`;
  if (typeof value === 'symbol' || typeof value === 'function') return typeof value;
  if (Array.isArray(value)) return 'an array';
  if (ArrayBuffer.isView(value)) return `a ${value.constructor.name}`;
  if (value === null || typeof value !== 'object') return String(value);
  return 'an object';
}

// An error about one option: `Kind` is TypeError or RangeError, `text` the rest of the
// line after the option's name ("must be ...", or ": ..." for a fact about its value).
function optionError(Kind, option, text) {
  return codedError(
    Kind,
    codes.OPTION,
    `${option}${text.startsWith(':') ? '' : ' '}${text}`,
    option,
  );
}

// Every API function takes its options the same way: an object, or nothing at all.
function checkOptionsObject(options) {
  if (options === undefined) return {};
  if (options === null || typeof options !== 'object' || Array.isArray(options)) {
    throw optionError(TypeError, 'options', `must be an object; got ${describe(options)}`);
  }
  return options;
}

// Edit distance of two short names (case ignored), for the nearest known one.
function distance(a, b) {
  const [s, t] = [a.toLowerCase(), b.toLowerCase()];
  let previous = Array.from({ length: t.length + 1 }, (_, j) => j);
  for (let i = 1; i <= s.length; i++) {
    const row = [i];
    for (let j = 1; j <= t.length; j++) {
      const swap = s[i - 1] === t[j - 1] ? 0 : 1;
      row.push(Math.min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + swap));
    }
    previous = row;
  }
  return previous[t.length];
}

// The known name a misspelt one most likely meant: within a third of its length in
// edits (at least 2), so that "colour" gives color and "zoom" gives nothing.
function nearestName(name, known) {
  let best = null;
  let bestDistance = Math.max(2, Math.floor(name.length / 3)) + 1;
  for (const candidate of known) {
    const d = distance(name, candidate);
    if (d < bestDistance) [best, bestDistance] = [candidate, d];
  }
  return best;
}

// "colour: unknown option; did you mean color?" for the first key that is not known;
// `what` names such a key in the message ("option", "key of a series").
function checkKnownKeys(object, known, what = 'option') {
  const unknown = Object.keys(object).find((key) => !known.includes(key));
  if (unknown === undefined) return object;
  const nearest = nearestName(unknown, known);
  const hint = nearest ? `did you mean ${nearest}?` : `the known ones are ${known.join(', ')}`;
  const name = unknown.length > quotedLength ? quoted(unknown) : unknown;
  throw codedError(TypeError, codes.OPTION, `${name}: unknown ${what}; ${hint}`, unknown);
}

function checkMode(mode) {
  if (!modes.includes(mode)) {
    throw optionError(
      TypeError,
      'mode',
      `must be one of ${modes.join(', ')}; got ${describe(mode)}`,
    );
  }
  return mode;
}

function checkNumber(name, value) {
  if (typeof value !== 'number')
    throw optionError(TypeError, name, `must be a number; got ${describe(value)}`);
  return value;
}

function checkSize(size) {
  checkNumber('size', size);
  if (!(size > 0) || size === Infinity) {
    throw optionError(
      RangeError,
      'size',
      `must be a positive finite number of pixels; got ${size}`,
    );
  }
  return size;
}

function checkFraction(fraction) {
  checkNumber('fraction', fraction);
  if (!(fraction >= 0 && fraction <= 1)) {
    throw optionError(RangeError, 'fraction', `must lie between 0 and 1; got ${fraction}`);
  }
  return fraction;
}

function checkTolerance(tolerance) {
  checkNumber('tolerance', tolerance);
  if (!(tolerance >= 0)) {
    throw optionError(RangeError, 'tolerance', `must be a distance of 0 or more; got ${tolerance}`);
  }
  return tolerance;
}

// A limit that is a whole number of 1 or more, or Infinity for none.
function checkLimit(name, value, fallback, unit) {
  if (value === undefined) return fallback;
  checkNumber(name, value);
  if (!(value >= 1 && (Number.isSafeInteger(value) || value === Infinity))) {
    throw optionError(
      RangeError,
      name,
      `must be a whole number of ${unit} of 1 or more (or Infinity for no limit); got ${value}`,
    );
  }
  return value;
}

// The elements of a fixed-length list of numbers, read one by one, so that a hole or a
// non-number is refused at its place rather than read as NaN later.
// `path` names the list inside the option, e.g. xAxis[0] for the first pair of xAxis.
function numbersAt(name, list, length, shape, path = name) {
  if (!Array.isArray(list) || list.length !== length) {
    const got = path === name ? 'got' : `${path} is`;
    throw optionError(TypeError, name, `must be ${shape}; ${got} ${describe(list)}`);
  }
  const values = [];
  for (let i = 0; i < length; i++) {
    const value = list[i];
    if (typeof value !== 'number') {
      throw optionError(TypeError, name, `must be ${shape}; ${path}[${i}] is ${describe(value)}`);
    }
    values.push(value);
  }
  return values;
}

// A region is [x0, y0, x1, y1] in pixels, both corners included.
function checkRegion(region) {
  if (region === undefined || region === null) return null;
  const values = numbersAt('region', region, 4, '[x0, y0, x1, y1] in pixels');
  if (!values.every(Number.isFinite))
    throw optionError(RangeError, 'region', `must hold finite numbers; got ${values}`);
  const [x0, y0, x1, y1] = values;
  if (x0 > x1 || y0 > y1) {
    throw optionError(RangeError, 'region', `must have x0 <= x1 and y0 <= y1; got ${values}`);
  }
  return values;
}

function checkFlag(name, value) {
  if (value === undefined) return false;
  if (typeof value !== 'boolean')
    throw optionError(TypeError, name, `must be true or false; got ${describe(value)}`);
  return value;
}

module.exports = {
  describe,
  quoted,
  nearestName,
  checkKnownKeys,
  optionError,
  checkOptionsObject,
  checkMode,
  checkNumber,
  checkSize,
  checkFraction,
  checkTolerance,
  checkLimit,
  numbersAt,
  checkRegion,
  checkFlag,
};
