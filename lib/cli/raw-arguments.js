'use strict';

// The command's arguments as the kernel passed them. The runtime decodes argv as
// UTF-8 and turns bytes that are not UTF-8 into U+FFFD, which names no file; Linux
// keeps the original bytes in /proc/self/cmdline, where the script's arguments are the
// last entries. An argument whose bytes are not UTF-8 comes back as a Buffer, which
// the file system functions take as a path; all others stay strings. Where the
// original bytes cannot be found, the decoded text is all there is.
const fs = require('node:fs');

function commandLine() {
  try {
    const bytes = fs.readFileSync('/proc/self/cmdline');
    const entries = [];
    for (let start = 0, end; start < bytes.length; start = end + 1) {
      end = bytes.indexOf(0, start);
      if (end < 0) end = bytes.length;
      entries.push(bytes.subarray(start, end));
    }
    return entries;
  } catch {
    return null;
  }
}

function rawArguments(args) {
  const entries = commandLine();
  if (entries === null || entries.length < args.length) return args;
  const raw = entries.slice(entries.length - args.length);
  if (!raw.every((bytes, i) => bytes.toString('utf8') === args[i])) return args;
  return raw.map((bytes, i) => (Buffer.from(args[i]).equals(bytes) ? args[i] : Buffer.from(bytes)));
}

module.exports = { rawArguments };
