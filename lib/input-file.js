'use strict';

// The small files the package reads besides images (a project, a batch manifest): only
// a regular file, opened without blocking (a FIFO would wait for a writer) and checked
// on the open descriptor, and only up to a size such a file can need, so /dev/zero or
// a pipe is refused at once rather than read for ever. Failures throw an InputError
// with the reason in words, for the caller to put after the file's name.
const fs = require('node:fs');

class InputError extends Error {
  constructor(reason, code) {
    super(reason);
    this.name = 'InputError';
    this.code = code;
  }
}

const kinds = [
  ['isDirectory', 'is a directory'],
  ['isFIFO', 'is a pipe, not a regular file'],
  ['isCharacterDevice', 'is a device, not a regular file'],
  ['isBlockDevice', 'is a device, not a regular file'],
  ['isSocket', 'is a socket, not a regular file'],
];

const openReasons = {
  ENOENT: 'no such file',
  ENOTDIR: 'no such file',
  EACCES: 'permission denied',
  EPERM: 'permission denied',
  EISDIR: 'is a directory',
  ENXIO: 'is not a regular file (a socket or a device)',
  ELOOP: 'too many symbolic links',
  ENAMETOOLONG: 'the name is too long',
};

function sizeText(bytes) {
  return bytes >= 1e6 ? `${(bytes / 1e6).toFixed(1)} MB` : `${bytes} bytes`;
}

function readRegularFile(file, limit) {
  let fd;
  try {
    fd = fs.openSync(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
    const stat = fs.fstatSync(fd);
    const kind = kinds.find(([is]) => stat[is]());
    if (kind) throw new InputError(kind[1], 'ENOTREG');
    if (stat.size > limit) {
      throw new InputError(
        `the file is ${sizeText(stat.size)}, more than the ${sizeText(limit)} it may be`,
        'EFBIG',
      );
    }
    // A file that grows while it is read is cut at the size checked.
    const bytes = Buffer.alloc(stat.size);
    let filled = 0;
    while (filled < bytes.length) {
      const read = fs.readSync(fd, bytes, filled, bytes.length - filled, filled);
      if (read === 0) break;
      filled += read;
    }
    return bytes.subarray(0, filled);
  } catch (error) {
    if (error instanceof InputError) throw error;
    throw new InputError(openReasons[error.code] ?? error.code ?? error.message, error.code);
  } finally {
    if (fd !== undefined) fs.closeSync(fd);
  }
}

module.exports = { readRegularFile, InputError };
