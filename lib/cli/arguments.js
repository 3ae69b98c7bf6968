'use strict';

// Parsing of the command line: flags and positionals, and option values given as
// text; each failure is a UsageError naming the flag.
const { parseArgs } = require('node:util');
const { nearestName } = require('../options');
const { UsageError, codes, codeOf } = require('../errors');
const { readProject, readProjectSeries } = require('../project');

// The raw form of an option's value: the next argument, or what follows "=" in
// "--flag=VALUE".
function rawValue(token, raw) {
  if (!token.inlineValue) return raw[token.index + 1];
  const whole = raw[token.index];
  return typeof whole === 'string' ? token.value : whole.subarray(whole.indexOf(0x3d) + 1);
}

// The first line of the parser's message, with the way out in words: the nearest flag
// for an unknown one, and for an ambiguous value (one that starts with "-", such as a
// negative coordinate) the form that takes it.
function parseFailure(message, flags) {
  const [first] = message.split('\n');
  const ambiguous = /^Option '(--[\w-]+)' argument is ambiguous/.exec(first)?.[1];
  if (ambiguous) {
    return `${ambiguous} needs a value; one that starts with "-" is given as ${ambiguous}=VALUE`;
  }
  const unknown = /^Unknown option '(-[^']*)'/.exec(first)?.[1];
  if (unknown === undefined) return first;
  const nearest = nearestName(unknown.replace(/^-+/, ''), Object.keys(flags));
  return nearest
    ? `Unknown option '${unknown}'; did you mean --${nearest}?`
    : `Unknown option '${unknown}' (a file name that starts with "-" goes after "--")`;
}

// Parses args against flags; a flag given an empty value is refused by name. With raw
// (the arguments as the kernel passed them, see raw-arguments.js), each positional,
// and the value of each flag in pathFlags, comes back in its raw form: a Buffer where
// its bytes are not UTF-8.
function parseCommandLine(args, flags, command, raw = args, pathFlags = []) {
  let parsed;
  try {
    parsed = parseArgs({
      args,
      options: flags,
      allowPositionals: true,
      strict: true,
      tokens: true,
    });
  } catch (error) {
    throw usageOfParse(error, command, flags);
  }
  const values = { ...parsed.values };
  const positionals = [];
  for (const token of parsed.tokens) {
    if (token.kind === 'option' && token.value === '')
      throw new UsageError(`${token.rawName} needs a value; got an empty one`, command);
    if (token.kind === 'positional' && token.value === '')
      throw new UsageError('a file name is empty', command);
    if (token.kind === 'positional') positionals.push(raw[token.index]);
    if (token.kind === 'option' && pathFlags.includes(token.name))
      values[token.name] = rawValue(token, raw);
  }
  return { values, positionals };
}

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

// "PX1=V1,PX2=V2" to [[PX1, V1], [PX2, V2]]; "auto" reads the axis from the image and
// "pixels" keeps pixel coordinates (null, as the API takes it).
function parseAxis(flag, text, command) {
  if (text === 'auto') return 'auto';
  if (text === 'pixels') return null;
  const pairs = text.split(',').map((pair) => pair.split('='));
  if (pairs.length !== 2 || pairs.some((pair) => pair.length !== 2)) {
    throw new UsageError(
      `${flag} must be PIXEL1=VALUE1,PIXEL2=VALUE2, auto or pixels; got "${text}"`,
      command,
    );
  }
  return pairs.map((pair) => pair.map((part) => parseNumber(flag, part, command)));
}

// "PX,PY=X,Y": a clicked pixel and the data values it stands for.
function parseCalibrationPoint(flag, text, command) {
  const match = /^([^,=]+),([^,=]+)=([^,=]+),([^,=]+)$/.exec(text);
  if (!match) {
    throw new UsageError(
      `${flag} must be PX,PY=X,Y (a pixel and its values); got "${text}"`,
      command,
    );
  }
  const [px, py, x, y] = match.slice(1).map((part) => parseNumber(flag, part, command));
  return { px, py, x, y };
}

// "I/N": shard I of N, 0 <= I < N.
function parseShard(text, command) {
  const match = /^(\d+)\/(\d+)$/.exec(text);
  const [index, count] = match ? [Number(match[1]), Number(match[2])] : [NaN, NaN];
  if (!(count >= 1 && index < count && Number.isSafeInteger(count))) {
    throw new UsageError(
      `--shard must be I/N with 0 <= I < N (shard I of N); got "${text}"`,
      command,
    );
  }
  return { index, count };
}

// A refusal of node's parseArgs (codes ERR_PARSE_ARGS_*) is a usage error of the
// command; any other error stays what it is.
function usageOfParse(error, command, flags = {}) {
  if (!String(error.code).startsWith('ERR_PARSE_ARGS_')) return error;
  return new UsageError(parseFailure(error.message, flags), command);
}

// The settings of the project file given with --project (of its first series, or with
// read = readProjectSeries of every series); a file that is no project is a usage error
// of the command.
function projectOf(file, command, read = readProject) {
  try {
    return read(file);
  } catch (error) {
    if (codeOf(error) !== codes.PROJECT) throw error;
    throw new UsageError(error.message, command);
  }
}

module.exports = {
  parseCommandLine,
  usageOfParse,
  projectOf,
  readProjectSeries,
  parseNumber,
  parseCount,
  parseRegion,
  parseAxis,
  parseCalibrationPoint,
  parseShard,
};
