'use strict';

// Writing what the command produces. A regular file is written whole to a temporary
// file beside it, synced, then renamed over the name, so a failed or killed run
// leaves the old file or the new one, never half of one. A device or a pipe named as
// output (/dev/stdout, a FIFO) is written in place: renaming over it would replace it.
// Every failure is an OutputError naming the file, with the system's reason in words.
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');
const { displayName } = require('../file-name');
const { OutputError } = require('../errors');

const reasons = {
  ENOSPC: 'no space left on the device',
  EDQUOT: 'disk quota exceeded',
  EACCES: 'permission denied',
  EPERM: 'permission denied',
  ENOENT: 'no such directory',
  ENOTDIR: 'a part of the path is not a directory',
  EISDIR: 'is a directory',
  EROFS: 'read-only file system',
  EBADF: 'it is closed',
  EPIPE: 'the reader has gone',
};

// The OutputError for a file (or a stream by name) that the system refused to write.
function outputError(name, cause) {
  const reason = cause.reason || reasons[cause.code] || cause.code || cause.message;
  return new OutputError(`${displayName(name)}: cannot write the file (${reason})`, {
    file: name,
    cause,
  });
}

// file: a path as text, or the raw bytes of a name that is not UTF-8 (a Buffer), which
// keeps its bytes through every step below.
function existing(file) {
  try {
    const real = fs.realpathSync(file, { encoding: Buffer.isBuffer(file) ? 'buffer' : 'utf8' });
    return { real, stat: fs.statSync(real) };
  } catch {
    return null;
  }
}

// The temporary file beside target, in the same form (text or bytes) as target.
function temporaryBeside(target) {
  const bytes = Buffer.isBuffer(target);
  const text = bytes ? target.toString('latin1') : target;
  const name = `.${path.basename(text)}.${crypto.randomBytes(6).toString('hex')}.tmp`;
  const joined = path.join(path.dirname(text), name);
  return bytes ? Buffer.from(joined, 'latin1') : joined;
}

function absolute(file) {
  if (!Buffer.isBuffer(file)) return path.resolve(file);
  return file[0] === 0x2f ? file : Buffer.concat([Buffer.from(`${process.cwd()}/`), file]);
}

function writeWhole(fd, text) {
  const bytes = Buffer.from(text);
  for (let at = 0; at < bytes.length;) at += fs.writeSync(fd, bytes, at);
}

function replaceFile(target, text, mode) {
  const temporary = temporaryBeside(target);
  let fd;
  try {
    fd = fs.openSync(temporary, 'wx', 0o666);
    if (mode !== undefined) fs.fchmodSync(fd, mode);
    writeWhole(fd, text);
    fs.fsyncSync(fd);
    fs.closeSync(fd);
    fd = undefined;
    fs.renameSync(temporary, target);
  } catch (error) {
    if (fd !== undefined) fs.closeSync(fd);
    fs.rmSync(temporary, { force: true });
    throw error;
  }
}

function writeOutput(file, text) {
  try {
    const found = existing(file);
    if (found && !found.stat.isFile()) fs.writeFileSync(found.real, text);
    else if (found) replaceFile(found.real, text, found.stat.mode & 0o7777);
    else replaceFile(absolute(file), text);
  } catch (error) {
    throw outputError(file, error);
  }
}

module.exports = { outputError, writeOutput, writeWhole };
