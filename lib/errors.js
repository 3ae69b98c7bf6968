'use strict';

// plotsift's errors. Each carries a stable `code` from the table below, which callers
// (our own command and server among them) branch on; messages are for people and may
// change. Errors about an option or an argument stay TypeError or RangeError (a wrong
// kind of value, an impossible value) and carry the code as well; every other refusal
// is a PlotsiftError. An error without one of these codes is a fault of plotsift.
const codes = Object.freeze({
  ARGUMENT: 'ERR_ARGUMENT',
  OPTION: 'ERR_OPTION',
  IMAGE_READ: 'ERR_IMAGE_READ',
  IMAGE_FORMAT: 'ERR_IMAGE_FORMAT',
  IMAGE_DAMAGED: 'ERR_IMAGE_DAMAGED',
  IMAGE_TOO_LARGE: 'ERR_IMAGE_TOO_LARGE',
  PROJECT: 'ERR_PROJECT',
  DOCUMENT_DAMAGED: 'ERR_DOCUMENT_DAMAGED',
  DOCUMENT_LIMIT: 'ERR_DOCUMENT_LIMIT',
  DOCUMENT_FIGURE: 'ERR_DOCUMENT_FIGURE',
  DOCUMENT_AXES: 'ERR_DOCUMENT_AXES',
  USAGE: 'ERR_USAGE',
  OUTPUT: 'ERR_OUTPUT',
  INTERRUPTED: 'ERR_INTERRUPTED',
  NATIVE: 'ERR_PLOTSIFT_NATIVE',
  // Raised by the native part (src/binding/failure.h): memory ran out, or a limit of
  // the core (a result longer than an array holds) was passed.
  OUT_OF_MEMORY: 'ERR_OUT_OF_MEMORY',
  LIMIT: 'ERR_LIMIT',
  HTTP_REQUEST: 'ERR_HTTP_REQUEST',
  HTTP_TOKEN: 'ERR_HTTP_TOKEN',
  HTTP_FORBIDDEN: 'ERR_HTTP_FORBIDDEN',
  HTTP_NOT_FOUND: 'ERR_HTTP_NOT_FOUND',
  HTTP_METHOD: 'ERR_HTTP_METHOD',
  HTTP_TOO_LARGE: 'ERR_HTTP_TOO_LARGE',
  HTTP_MEDIA_TYPE: 'ERR_HTTP_MEDIA_TYPE',
  INTERNAL: 'ERR_INTERNAL',
});

const known = new Set(Object.values(codes));

class PlotsiftError extends Error {
  // props: fields a caller reads besides the message (file, option, cause, ...).
  constructor(code, message, { cause, ...props } = {}) {
    super(message, cause === undefined ? undefined : { cause });
    this.name = 'PlotsiftError';
    this.code = code;
    for (const [key, value] of Object.entries(props)) if (value !== undefined) this[key] = value;
  }
}

// `file` is the path as given (text or Buffer), or undefined for bytes in memory;
// `reason` is the message without the name, for a caller that shows names its own way;
// `option` names the option whose limit refused the image (maxPixels).
class ImageError extends PlotsiftError {
  constructor(message, { file, reason, code = codes.IMAGE_DAMAGED, option } = {}) {
    super(code, message, { option });
    this.name = 'ImageError';
    this.file = file;
    this.reason = reason;
  }
}

class ProjectError extends PlotsiftError {
  constructor(message, props) {
    super(codes.PROJECT, message, props);
    this.name = 'ProjectError';
  }
}

// A wrong command line (exit status 2); `command` is the subcommand whose help applies.
class UsageError extends PlotsiftError {
  constructor(message, command) {
    super(codes.USAGE, message, { command });
    this.name = 'UsageError';
  }
}

// `cause` is the system's error (its code, EPIPE or ENOSPC, says why).
class OutputError extends PlotsiftError {
  constructor(message, { file, cause } = {}) {
    super(codes.OUTPUT, message, { file, cause });
    this.name = 'OutputError';
  }
}

const httpCodes = {
  400: codes.HTTP_REQUEST,
  401: codes.HTTP_TOKEN,
  403: codes.HTTP_FORBIDDEN,
  404: codes.HTTP_NOT_FOUND,
  405: codes.HTTP_METHOD,
  413: codes.HTTP_TOO_LARGE,
  415: codes.HTTP_MEDIA_TYPE,
};

// A request the page server refuses, with the status it answers.
class HttpError extends PlotsiftError {
  constructor(status, message, option, code = httpCodes[status] ?? codes.HTTP_REQUEST) {
    super(code, message, { option });
    this.name = 'HttpError';
    this.status = status;
  }
}

// A TypeError or RangeError (Kind) with a code, and the option it is about, if any.
function codedError(Kind, code, message, option) {
  const error = new Kind(message);
  error.code = code;
  if (option !== undefined) error.option = option;
  return error;
}

// The code of any error: its own when it is one of ours, ERR_INTERNAL otherwise.
function codeOf(error) {
  return error !== null && typeof error === 'object' && known.has(error.code)
    ? error.code
    : codes.INTERNAL;
}

// Image errors name their file in their message; a caller adds the name to any other.
const isImageError = (error) => codeOf(error).startsWith('ERR_IMAGE_');

// Image errors, and document errors about a file, name it in their message.
const namesFile = (error) =>
  isImageError(error) || (codeOf(error).startsWith('ERR_DOCUMENT_') && error.file !== undefined);

module.exports = {
  codes,
  codeOf,
  isImageError,
  namesFile,
  codedError,
  PlotsiftError,
  ImageError,
  ProjectError,
  UsageError,
  OutputError,
  HttpError,
};
