'use strict';

// No output may land on an input or on another output. Two names are one file when
// they resolve to the same path, when their real paths agree (symbolic links, "..",
// a symlinked folder), or when they are the same file on disk (hard links). Checked
// before anything is written; a clash is a UsageError naming the flag.
const fs = require('node:fs');
const path = require('node:path');
const { UsageError } = require('./usage');
const { displayName } = require('../file-name');

function realPath(file) {
  try {
    return fs.realpathSync(file);
  } catch {
    try {
      return path.join(fs.realpathSync(path.dirname(file)), path.basename(file));
    } catch {
      return null;
    }
  }
}

// Every key under which a name may meet another one.
function keysOf(file) {
  const keys = [];
  try {
    const stat = fs.statSync(file);
    keys.push(`inode ${stat.dev}:${stat.ino}`);
  } catch {
    // not there yet: only its path can clash
  }
  if (typeof file === 'string') {
    keys.push(`path ${path.resolve(file)}`);
    const real = realPath(file);
    if (real !== null) keys.push(`path ${real}`);
  }
  return keys;
}

const described = (entry) => `${entry.role} "${displayName(entry.file)}"`;

// inputs and outputs: lists of { file, role }, a role such as 'the image' or
// '--out'.
function checkDistinct(inputs, outputs, command) {
  const seen = new Map();
  for (const entry of inputs) for (const key of keysOf(entry.file)) seen.set(key, entry);
  for (const output of outputs) {
    const keys = keysOf(output.file);
    const clash = keys.map((key) => seen.get(key)).find(Boolean);
    if (clash) {
      const problem = inputs.includes(clash)
        ? `would overwrite ${described(clash)}`
        : `and ${described(clash)} name the same file`;
      throw new UsageError(`${described(output)} ${problem}`, command);
    }
    for (const key of keys) seen.set(key, output);
  }
}

module.exports = { checkDistinct };
