'use strict';

// Every line the command prints on stderr passes through printable: control bytes,
// escape sequences, line breaks and text-direction overrides become escapes, so that a
// message is always one line and never drives the terminal, whatever text of a user's
// it holds (file names themselves are escaped where they are named, by displayName).
// Also the text of any failure, without the package's own prefix, since the command
// adds "plotsift:" itself.
const { codes, codeOf } = require('../errors');

// eslint-disable-next-line no-control-regex -- finding control characters is the point
const unsafe = /[\u0000-\u001f\u007f-\u009f\u2028\u2029\u202a-\u202e\u2066-\u2069]/gu;
const named = { '\n': '\\n', '\r': '\\r', '\t': '\\t' };

function printable(text) {
  return String(text).replace(unsafe, (c) => {
    if (named[c]) return named[c];
    const code = c.codePointAt(0);
    return code < 0x100
      ? `\\x${code.toString(16).padStart(2, '0')}`
      : `\\u${code.toString(16).padStart(4, '0')}`;
  });
}

// An error's message without the package's prefix; not escaped (a name in it may hold
// a newline, which printable shows as \n on the same line). A fault of plotsift itself
// is named as such, by the first line of its message.
function failureText(error) {
  const message = error && error.message !== undefined ? error.message : error;
  const text = String(message).replace(/^plotsift: /, '');
  return codeOf(error) === codes.INTERNAL ? `internal error: ${text.split('\n')[0]}` : text;
}

module.exports = { printable, failureText };
