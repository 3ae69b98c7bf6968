'use strict';

// A document plotsift cannot read, or will not: `code` says which (ERR_DOCUMENT_DAMAGED,
// ERR_DOCUMENT_LIMIT, ERR_DOCUMENT_FIGURE for a page or figure that is not there,
// ERR_DOCUMENT_AXES for a vector chart whose axes cannot be read from its text).
class DocumentError extends Error {
  constructor(code, message, props = {}) {
    super(message);
    this.name = 'DocumentError';
    this.code = code;
    for (const [key, value] of Object.entries(props)) if (value !== undefined) this[key] = value;
  }
}

module.exports = { DocumentError };
