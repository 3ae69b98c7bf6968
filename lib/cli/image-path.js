'use strict';

// A name given as raw bytes (not UTF-8, see raw-arguments.js) is opened here and
// handed to the library as the descriptor's path, /proc/self/fd/N, which the library
// checks and reads like any other name; its messages then show the name as given,
// escaped. The descriptor is opened without blocking, so a FIFO does not hang here
// (the library refuses it as not a regular file).
const fs = require('node:fs');
const { ImageError } = require('../image');
const { nameText, failureText } = require('./text');

async function withPath(name, use) {
  if (typeof name === 'string') return use(name);
  const bytes = Buffer.from(name);
  let fd;
  try {
    fd = fs.openSync(bytes, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  } catch (error) {
    throw new ImageError(`${nameText(bytes)}: cannot read the file (${error.code})`);
  }
  const alias = `/proc/self/fd/${fd}`;
  try {
    return await use(alias);
  } catch (error) {
    error.message = failureText(error).split(alias).join(nameText(bytes));
    throw error;
  } finally {
    fs.closeSync(fd);
  }
}

module.exports = { withPath };
