'use strict';

// What the command prints about names it did not choose: control bytes, escape
// sequences, line breaks and text-direction overrides shown as escapes, so that a
// message is always one line and never drives the terminal; bytes that are not UTF-8
// shown as \xNN. Also the text of any failure, with the package's own prefix removed,
// since the command adds "plotsift:" itself.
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

const strict = new TextDecoder('utf-8', { fatal: true });

// The text of one valid UTF-8 sequence at bytes[at], or null.
function sequenceAt(bytes, at) {
  for (let length = 1; length <= 4 && at + length <= bytes.length; length++) {
    try {
      return strict.decode(bytes.subarray(at, at + length));
    } catch {
      // an incomplete or invalid sequence: try one byte more
    }
  }
  return null;
}

// A file name given as raw bytes (a Buffer) or as text, ready to print.
function nameText(name) {
  if (typeof name === 'string') return printable(name);
  let text = '';
  for (let at = 0; at < name.length;) {
    const sequence = sequenceAt(name, at);
    if (sequence === null) {
      text += `\\x${name[at].toString(16).padStart(2, '0')}`;
      at++;
    } else {
      text += printable(sequence);
      at += Buffer.byteLength(sequence);
    }
  }
  return text;
}

// An error's message without the package's prefix; not escaped (a name in it may hold
// a newline, which printable shows as \n on the same line).
function failureText(error) {
  const message = error && error.message !== undefined ? error.message : error;
  return String(message).replace(/^plotsift: /, '');
}

module.exports = { printable, nameText, failureText };
