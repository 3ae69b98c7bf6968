'use strict';

// A batch manifest: one JSON object a line, {"image": PATH, "options": {...}}, PATH
// relative to the manifest's folder. Blank lines are skipped; the jobs are numbered
// from 0 in the order of the file. A line that is no job becomes a job whose error
// is already known, so it takes its place in the results like any failed image.
const path = require('node:path');
const { sortKeys, defaultSort } = require('../output/order');
const { digitizeKeys } = require('../digitize');
const { checkKnownKeys } = require('../options');

// digitize's options, and the order of the points as trace --sort gives it.
const optionKeys = [...digitizeKeys, 'sort'];

// The line that names a key not in known, or null; prefix places it in the job.
function unknownKey(object, known, what, prefix = '') {
  try {
    checkKnownKeys(object, known, what);
    return null;
  } catch (error) {
    return `${prefix}${error.message}`;
  }
}

const jobKeys = ['image', 'options'];

function describeJob(text, folder, defaults) {
  let job;
  try {
    job = JSON.parse(text);
  } catch (error) {
    return { image: null, error: `not a JSON line (${error.message})` };
  }
  if (job === null || typeof job !== 'object' || Array.isArray(job))
    return { image: null, error: 'a job must be an object {"image": ..., "options": {...}}' };
  const image = typeof job.image === 'string' && job.image !== '' ? job.image : null;
  const unknown = unknownKey(job, jobKeys, 'key of a job');
  if (unknown !== null) return { image, error: unknown };
  if (image === null) return { image: job.image ?? null, error: 'image must be a file path' };
  const given = job.options ?? {};
  if (given === null || typeof given !== 'object' || Array.isArray(given))
    return { image, error: 'options must be an object' };
  const unknownOption = unknownKey(given, optionKeys, 'option', 'options.');
  if (unknownOption !== null) return { image, error: unknownOption };
  // A job's own options win over the settings of a project (--project).
  const { sort, ...options } = { ...defaults, ...given };
  // Without a mode the order follows the mode chosen for the image (null), as in trace.
  const order = sort ?? (options.mode === undefined ? null : defaultSort(options.mode));
  if (order !== null && !sortKeys.includes(order))
    return { image, error: `options.sort must be one of ${sortKeys.join(', ')}` };
  return { image, file: path.resolve(folder, image), options, sort: order };
}

function readManifest(text, folder, defaults = {}) {
  const jobs = [];
  for (const line of text.split('\n')) {
    if (line.trim() !== '')
      jobs.push({ index: jobs.length, ...describeJob(line, folder, defaults) });
  }
  return jobs;
}

module.exports = { readManifest };
