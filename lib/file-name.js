'use strict';

// A file name as it is shown in a one-line message: printable, on one line, and telling
// apart names that differ. Control characters (a newline, an escape that would reach
// the terminal), backslashes and bytes that are not UTF-8 (a name given as a Buffer)
// are written as escapes: \n, \t, \\, \xNN and \u{NNNN}.
const shortEscapes = { '\n': '\\n', '\r': '\\r', '\t': '\\t', '\\': '\\\\' };

function escapeCharacter(character) {
  if (shortEscapes[character]) return shortEscapes[character];
  const code = character.codePointAt(0);
  return code < 0x100 ? `\\x${code.toString(16).padStart(2, '0')}` : `\\u{${code.toString(16)}}`;
}

// C0 and C1 controls, DEL, the backslash, lone surrogates, and the marks that reorder
// or hide text (bidirectional overrides, zero-width characters, line separators).
const unsafe = /[\\\p{Cc}\u2028\u2029\u200b-\u200f\u202a-\u202e\u2066-\u2069\ufeff]|\p{Cs}/gu;

function escapeText(text) {
  return text.replace(unsafe, escapeCharacter);
}

const strict = new TextDecoder('utf-8', { fatal: true });

// The character whose UTF-8 encoding starts at bytes[i], or null where none does.
function characterAt(bytes, i) {
  const lead = bytes[i];
  const length =
    lead < 0x80 ? 1 : lead < 0xc2 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf5 ? 4 : 0;
  if (length === 0 || i + length > bytes.length) return null;
  try {
    return strict.decode(bytes.subarray(i, i + length));
  } catch {
    return null;
  }
}

function escapeBytes(bytes) {
  let out = '';
  for (let i = 0; i < bytes.length;) {
    const character = characterAt(bytes, i);
    out +=
      character === null ? escapeCharacter(String.fromCharCode(bytes[i])) : escapeText(character);
    i += character === null ? 1 : Buffer.byteLength(character);
  }
  return out;
}

// `name` is a path as text or as the bytes of a Buffer.
function displayName(name) {
  return typeof name === 'string' ? escapeText(name) : escapeBytes(name);
}

module.exports = { displayName };
