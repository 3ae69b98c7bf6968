'use strict';

// A name from the command line is text, or the raw bytes of a name that is not UTF-8
// (see raw-arguments.js; a Uint8Array once it has crossed to a worker thread). The
// file system takes either as a path; digitize and readImage take the bytes as
// { path }, and read and name the file as given.
function filePath(name) {
  return typeof name === 'string' ? name : Buffer.from(name);
}

function sourceOf(name) {
  return typeof name === 'string' ? name : { path: Buffer.from(name) };
}

module.exports = { filePath, sourceOf };
