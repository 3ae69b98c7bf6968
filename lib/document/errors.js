'use strict';

// A document plotsift cannot read, or will not: `code` says which (DOCUMENT_DAMAGED,
// DOCUMENT_LIMIT, DOCUMENT_FIGURE for a page or figure that is not there, DOCUMENT_AXES
// for a vector chart whose axes cannot be read from its text); `file` names it.
const { PlotsiftError, codes } = require('../errors');

class DocumentError extends PlotsiftError {
  constructor(code, message, props) {
    super(code, message, props);
    this.name = 'DocumentError';
  }
}

module.exports = { DocumentError, codes };
