'use strict';

// One batch at a time on a results file: a lock file beside it (RESULTS.lock), made
// with O_EXCL and holding the owner's process id, taken before the file is opened and
// removed when the run ends. A lock whose process is gone (a run killed with SIGKILL)
// is taken over. Only a regular file (or one still to be made) is locked: a device
// such as /dev/full has no folder of its own to lock in.
const fs = require('node:fs');
const { outputError } = require('./output-file');

function lockName(file) {
  return Buffer.isBuffer(file) ? Buffer.concat([file, Buffer.from('.lock')]) : `${file}.lock`;
}

function lockable(file) {
  try {
    return fs.statSync(file).isFile();
  } catch (error) {
    return error.code === 'ENOENT';
  }
}

function alive(pid) {
  if (!(Number.isSafeInteger(pid) && pid > 0)) return false;
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === 'EPERM';
  }
}

function ownerOf(lock) {
  try {
    return Number(fs.readFileSync(lock, 'utf8').trim());
  } catch {
    return NaN;
  }
}

function tryLock(lock) {
  try {
    const fd = fs.openSync(lock, 'wx', 0o644);
    fs.writeSync(fd, `${process.pid}\n`);
    fs.closeSync(fd);
    return true;
  } catch (error) {
    if (error.code === 'EEXIST') return false;
    throw error;
  }
}

// Returns release(); throws an OutputError naming the results when another run holds them.
function lockResults(file) {
  if (!lockable(file)) return () => {};
  const lock = lockName(file);
  // A second try after clearing a lock left by a process that is gone.
  for (let attempt = 0; attempt < 2; attempt++) {
    if (tryLock(lock)) return () => fs.rmSync(lock, { force: true });
    const owner = ownerOf(lock);
    if (alive(owner)) {
      throw outputError(file, {
        code: 'ELOCKED',
        reason: `another plotsift batch (process ${owner}) is writing it`,
      });
    }
    fs.rmSync(lock, { force: true });
  }
  throw outputError(file, { code: 'ELOCKED', reason: 'its lock file cannot be taken' });
}

module.exports = { lockResults };
