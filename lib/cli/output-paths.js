'use strict';

// No output may land on an input or on another output, checked before anything is
// written; a clash is a UsageError naming the flag. An output that exists clashes with
// an input that is the same file on disk (device and inode: this covers symbolic
// links, "..", symlinked folders and hard links alike); one that does not exist yet
// cannot be an input, so inputs are looked at only when some output exists (a batch
// of a million images pays one stat each, and only then). Outputs are compared with
// each other also by resolved path and by the real path of their folder, since two
// new files may not exist yet.
const fs = require('node:fs');
const path = require('node:path');
const { UsageError } = require('./usage');
const { displayName } = require('../file-name');

function inodeKey(file) {
  try {
    const stat = fs.statSync(file);
    return `inode ${stat.dev}:${stat.ino}`;
  } catch {
    return null;
  }
}

function pathKeys(file) {
  if (typeof file !== 'string') return [];
  const keys = [`path ${path.resolve(file)}`];
  try {
    keys.push(`path ${path.join(fs.realpathSync(path.dirname(file)), path.basename(file))}`);
  } catch {
    // the folder does not exist (yet): the resolved path is all there is
  }
  return keys;
}

const described = (entry) => `${entry.role} "${displayName(entry.file)}"`;

// inputs and outputs: lists of { file, role }, a role such as 'the image' or '--out'.
function checkDistinct(inputs, outputs, command) {
  const keyed = outputs.map((output) => ({ output, inode: inodeKey(output.file) }));
  const seen = new Map();
  if (keyed.some(({ inode }) => inode !== null)) {
    for (const input of inputs) {
      const inode = inodeKey(input.file);
      if (inode !== null) seen.set(inode, input);
    }
  }
  for (const { output, inode } of keyed) {
    const keys = [...pathKeys(output.file), ...(inode === null ? [] : [inode])];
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
