'use strict';

// The library checks the options of digitize once; the command checks them through
// it before any image is opened and turns a refusal into a UsageError that names the
// flag: the error carries the API's option name (error.option), and its message
// starts with that name.
const { checkDigitizeOptions } = require('../digitize');
const { UsageError, codes, codeOf } = require('../errors');
const { failureText } = require('./text');

function checkOptions(options, flagFor, command) {
  try {
    checkDigitizeOptions(options);
  } catch (error) {
    if (codeOf(error) !== codes.OPTION) throw error;
    const message = failureText(error);
    const flag = error.option === undefined ? undefined : flagFor(error.option);
    throw new UsageError(
      flag && message.startsWith(error.option)
        ? flag + message.slice(error.option.length)
        : message,
      command,
    );
  }
}

module.exports = { checkOptions };
