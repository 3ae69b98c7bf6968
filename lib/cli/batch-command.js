'use strict';

// plotsift batch MANIFEST.jsonl [--out RESULTS.jsonl] [--shard I/N] [--resume] [--jobs N]
// Traces the jobs of a manifest (this shard's, those not yet in the results when
// resuming), several at once, and writes one result line per job in job order, so the
// file an interrupted run leaves is a prefix of the one a whole run writes.
const fs = require('node:fs');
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

const readReasons = {
  ENOENT: 'no such file',
  EISDIR: 'is a directory',
  EACCES: 'permission denied',
};

function readManifestFile(name, defaults) {
  let text;
  try {
    text = fs.readFileSync(name, 'utf8');
  } catch (error) {
    const reason = readReasons[error.code] ?? error.code;
    throw new UsageError(`${displayName(name)}: cannot read the manifest (${reason})`, 'batch');
  }
  return readManifest(text, path.dirname(path.resolve(String(name))), defaults);
}

function resultLine(job, answer) {
  const head = { index: job.index, image: job.image };
  const body = answer.ok ? answer.fields : { error: answer.message };
  return `${JSON.stringify({ ...head, ...body })}\n`;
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
  const all = readManifestFile(manifest, projectDefaults(values.project));
  if (values.out !== undefined) {
    const inputs = [{ file: manifest, role: 'the manifest' }];
    if (values.project !== undefined) inputs.push({ file: values.project, role: 'the project' });
    for (const job of all) if (job.file) inputs.push({ file: job.file, role: `job ${job.index}` });
    checkDistinct(inputs, [{ file: values.out, role: '--out' }], 'batch');
  }
  const mine = shard === null ? all : all.filter((job) => job.index % shard.count === shard.index);
  const resumed = values.resume
    ? resumeFrom(values.out, new Map(mine.map((job) => [job.index, job])))
    : { done: new Set(), failed: 0 };
  const todo = mine.filter((job) => !resumed.done.has(job.index));
  const writer = writerOf(values.out, values.resume === true, io);
  let failed = resumed.failed;
  const progress = startProgress(todo.length, io);
  const tasks = todo.map((job) =>
    job.error === undefined
      ? { kind: 'batch', file: job.file, options: job.options, sort: job.sort }
      : { kind: 'known', message: job.error },
  );
  let written = 0;
  const interrupted = () => {
    const signal = io.interruption.caught();
    const left = `after ${written} of ${todo.length} jobs; --resume goes on from there`;
    return signal && new Interrupted(signal, ` ${left}`);
  };
  io.interruption.watch();
  try {
    const onAnswer = async (answer, k) => {
      const job = todo[k];
      await writer.write(resultLine(job, answer));
      written++;
      if (!answer.ok) {
        failed++;
        io.error(`job ${job.index} (${job.image ?? 'no image'}): ${answer.message}`);
      }
      progress.update(answer.ok);
    };
    await runTasks(tasks, jobs, onAnswer, interrupted);
  } catch (error) {
    progress.end();
    try {
      writer.close();
    } catch {
      // the first failure is the one to report
    }
    throw error;
  }
  progress.end();
  writer.close();
  return failed ? 1 : 0;
}

module.exports = { batchCommand };
