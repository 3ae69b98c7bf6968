'use strict';

// plotsift batch MANIFEST.jsonl [--out RESULTS.jsonl] [--shard I/N] [--resume] [--jobs N]
// Traces the jobs of a manifest (this shard's, those not yet in the results when
// resuming), several at once, and writes one result line per job in job order, so the
// file an interrupted run leaves is a prefix of the one a whole run writes.
const crypto = require('node:crypto');
const os = require('node:os');
const path = require('node:path');
const { UsageError, batchHelp } = require('./usage');
const { parseCommandLine, parseCount, parseShard, projectOf } = require('./arguments');
const { readManifest } = require('./manifest');
const { resumeFrom, openResults } = require('./results-file');
const { checkDistinct } = require('./output-paths');
const { outputError } = require('./output-file');
const { runTasks } = require('./pool');
const { startProgress } = require('./progress');
const { Interrupted } = require('./interruption');
const { displayName } = require('../file-name');
const { checkOptions } = require('./checked-options');
const { readRegularFile } = require('../input-file');
const { lockResults } = require('./results-lock');

const flags = {
  out: { type: 'string' },
  resume: { type: 'boolean' },
  shard: { type: 'string' },
  jobs: { type: 'string' },
  project: { type: 'string' },
  help: { type: 'boolean', short: 'h' },
};

// The settings of a saved project, checked once, for every job to start from.
function projectDefaults(file) {
  if (file === undefined) return {};
  const saved = projectOf(file, 'batch');
  const options = { ...saved };
  delete options.sort;
  checkOptions(options, (option) => `${displayName(file)}: ${option}`, 'batch');
  return saved;
}

// A million jobs of a few hundred bytes each.
const largestManifest = 256 << 20;

// The manifest's bytes and the project's settings make the run's identity, which every
// result line carries, so that --resume never mixes the results of two runs.
function readManifestFile(name, defaults) {
  let bytes;
  try {
    bytes = readRegularFile(name, largestManifest);
  } catch (error) {
    throw new UsageError(
      `${displayName(name)}: cannot read the manifest (${error.message})`,
      'batch',
    );
  }
  const jobs = readManifest(
    bytes.toString('utf8'),
    path.dirname(path.resolve(String(name))),
    defaults,
  );
  const digest = crypto.createHash('sha256').update(bytes).update(JSON.stringify(defaults));
  return { jobs, manifest: digest.digest('hex').slice(0, 16) };
}

function resultLine(job, answer, run) {
  const head = { index: job.index, image: job.image };
  const body = answer.ok ? answer.fields : { error: answer.message };
  return `${JSON.stringify({ ...head, ...body, ...run })}\n`;
}

function writerOf(out, append, io) {
  if (out === undefined) return { write: (line) => io.out(line), close: () => {} };
  const guard =
    (step) =>
    (...args) => {
      try {
        return step(...args);
      } catch (error) {
        throw outputError(out, error);
      }
    };
  const results = guard(openResults)(out, append);
  return { write: guard(results.write), close: guard(results.close) };
}

// The jobs of this run: this shard's, less those already in the results when resuming.
function jobsToRun(values, shard, all, run) {
  const mine = shard === null ? all : all.filter((job) => job.index % shard.count === shard.index);
  const resumed = values.resume
    ? resumeFrom(values.out, new Map(mine.map((job) => [job.index, job])), run)
    : { done: new Set(), failed: 0 };
  return { todo: mine.filter((job) => !resumed.done.has(job.index)), failed: resumed.failed };
}

function taskOf(job) {
  return job.error === undefined
    ? { kind: 'batch', file: job.file, options: job.options, sort: job.sort }
    : { kind: 'known', message: job.error };
}

// Runs the jobs, writing each result line before the next is handed over; resolves to
// the number of failed jobs.
async function runJobs(todo, writer, { jobs, run }, io) {
  let failed = 0;
  let written = 0;
  const progress = startProgress(todo.length, io);
  const interrupted = () => {
    const signal = io.interruption.caught();
    const left = `after ${written} of ${todo.length} jobs; --resume goes on from there`;
    return signal && new Interrupted(signal, ` ${left}`);
  };
  const onAnswer = async (answer, k) => {
    const job = todo[k];
    await writer.write(resultLine(job, answer, run));
    written++;
    if (!answer.ok) {
      failed++;
      io.error(`job ${job.index} (${job.image ?? 'no image'}): ${answer.message}`);
    }
    progress.update(answer.ok);
  };
  io.interruption.watch();
  try {
    await runTasks(todo.map(taskOf), jobs, onAnswer, interrupted);
  } finally {
    progress.end();
  }
  return failed;
}

function checkOutputs(values, manifest, all) {
  if (values.out === undefined) return;
  const inputs = [{ file: manifest, role: 'the manifest' }];
  if (values.project !== undefined) inputs.push({ file: values.project, role: 'the project' });
  for (const job of all) if (job.file) inputs.push({ file: job.file, role: `job ${job.index}` });
  checkDistinct(inputs, [{ file: values.out, role: '--out' }], 'batch');
}

async function batchCommand(args, io) {
  const { values, positionals } = parseCommandLine(args, flags, 'batch', io.raw, ['out']);
  if (values.help) {
    await io.out(batchHelp);
    return 0;
  }
  if (positionals.length !== 1) throw new UsageError('batch takes exactly one MANIFEST', 'batch');
  if (values.resume && values.out === undefined)
    throw new UsageError('--resume needs --out RESULTS.jsonl to resume into', 'batch');
  const shard = values.shard === undefined ? null : parseShard(values.shard, 'batch');
  const jobs =
    values.jobs === undefined
      ? os.availableParallelism()
      : parseCount('--jobs', values.jobs, 'batch');
  const [manifest] = positionals;
  const { jobs: all, manifest: identity } = readManifestFile(
    manifest,
    projectDefaults(values.project),
  );
  checkOutputs(values, manifest, all);
  const run = { manifest: identity, shard: shard ? `${shard.index}/${shard.count}` : '0/1' };
  // Taken before a resume reads or cuts the file, kept until the last line is synced.
  const release = values.out === undefined ? () => {} : lockResults(values.out);
  try {
    const { todo, failed: before } = jobsToRun(values, shard, all, run);
    const writer = writerOf(values.out, values.resume === true, io);
    let failed;
    try {
      failed = await runJobs(todo, writer, { jobs, run }, io);
    } catch (error) {
      try {
        writer.close();
      } catch {
        // the first failure is the one to report
      }
      throw error;
    }
    writer.close();
    return before + failed ? 1 : 0;
  } finally {
    release();
  }
}

module.exports = { batchCommand };
