'use strict';

// The results file of a batch: one JSON line a job, appended whole with one write
// each, so the file of a killed run is the lines of the jobs that were done, and at
// most one torn line at the end. Resuming keeps the whole lines, cuts the torn one
// and hands back which jobs are done; a line that does not fit the manifest (another
// manifest, another shard, a damaged file) refuses the resume rather than mix results.
const fs = require('node:fs');
const { UsageError } = require('./usage');
const { displayName } = require('../file-name');
const { writeWhole } = require('./output-file');

function misfit(file, number, why) {
  return new UsageError(
    `--resume: line ${number} of "${displayName(file)}" ${why}; not resuming into it`,
    'batch',
  );
}

// Returns { done: Set of job indexes, failed: how many of them are error lines }; run is
// the { manifest, shard } every line of the file must carry.
function resumeFrom(file, jobsByIndex, run) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (error) {
    if (error.code === 'ENOENT') return { done: new Set(), failed: 0 };
    throw error;
  }
  const whole = text.slice(0, text.lastIndexOf('\n') + 1);
  const done = new Set();
  let failed = 0;
  whole
    .split('\n')
    .slice(0, -1)
    .forEach((line, k) => {
      let result;
      try {
        result = JSON.parse(line);
      } catch {
        throw misfit(file, k + 1, 'is not a result line');
      }
      const job = result && jobsByIndex.get(result.index);
      if (result?.manifest !== run.manifest)
        throw misfit(file, k + 1, 'was written for another manifest or project');
      if (result.shard !== run.shard)
        throw misfit(file, k + 1, `was written for --shard ${result.shard}, not ${run.shard}`);
      if (!job) throw misfit(file, k + 1, 'holds no job of this manifest and shard');
      if (result.image !== job.image) throw misfit(file, k + 1, 'names another image');
      if (done.has(result.index)) throw misfit(file, k + 1, 'repeats a job');
      done.add(result.index);
      if (result.error !== undefined) failed++;
    });
  if (whole.length < text.length) fs.truncateSync(file, Buffer.byteLength(whole));
  return { done, failed };
}

const removed = Object.assign(new Error('removed'), {
  code: 'ENOENT',
  reason: 'it was removed while the batch ran, or its folder was',
});

// A results file opened for appending whole lines.
function openResults(file, append) {
  const fd = fs.openSync(file, append ? 'a' : 'w');
  return {
    write(line) {
      writeWhole(fd, line);
      // A file whose folder was removed takes writes that no one will ever read.
      if (fs.fstatSync(fd).nlink === 0) throw removed;
    },
    close() {
      try {
        fs.fsyncSync(fd);
      } catch (error) {
        // A device or a pipe (EINVAL) has nothing to sync.
        if (error.code !== 'EINVAL') throw error;
      } finally {
        fs.closeSync(fd);
      }
    },
  };
}

module.exports = { resumeFrom, openResults };
