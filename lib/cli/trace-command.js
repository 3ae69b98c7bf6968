'use strict';

// plotsift trace IMAGE... : reads the options, checks them all before any image is
// opened, then traces one image on this thread or several on worker threads.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { parseArgs } = require('node:util');
const { UsageError, traceHelp } = require('./usage');
const { parseNumber, parseCount, parseRegion, parseAxis } = require('./arguments');
const { traceFile, failureLine } = require('./trace-file');
const { runInWorkers } = require('./pool');
const { checkDigitizeOptions } = require('../digitize');
const { formats } = require('../format');
const { sortKeys, defaultSort } = require('../order');
const { readProject } = require('../project');

const optionSpec = {
  color: { type: 'string' },
  tolerance: { type: 'string' },
  mode: { type: 'string' },
  size: { type: 'string' },
  fraction: { type: 'string' },
  region: { type: 'string' },
  'x-axis': { type: 'string' },
  'y-axis': { type: 'string' },
  'log-x': { type: 'boolean' },
  'log-y': { type: 'boolean' },
  format: { type: 'string' },
  sort: { type: 'string' },
  overlay: { type: 'string' },
  overlays: { type: 'boolean' },
  out: { type: 'string' },
  'out-dir': { type: 'string' },
  jobs: { type: 'string' },
  project: { type: 'string' },
  help: { type: 'boolean', short: 'h' },
};

// The API names its options; the command line says which flag was wrong.
const flagOf = {
  color: '--color',
  tolerance: '--tolerance',
  region: '--region',
  mode: '--mode',
  size: '--size',
  fraction: '--fraction',
  xAxis: '--x-axis',
  yAxis: '--y-axis',
  logX: '--log-x',
  logY: '--log-y',
};

// Settings from a saved project, where the command line gives none of its own.
function withProject(options, file) {
  if (file === undefined) return options;
  let saved;
  try {
    saved = readProject(file);
  } catch (error) {
    throw new UsageError(error.message, 'trace');
  }
  const merged = { ...saved };
  for (const [key, value] of Object.entries(options)) if (value !== undefined) merged[key] = value;
  merged.logX = options.logX || saved.logX === true;
  merged.logY = options.logY || saved.logY === true;
  return merged;
}

function apiOptions(values) {
  const number = (flag) =>
    values[flag] === undefined ? undefined : parseNumber(`--${flag}`, values[flag], 'trace');
  const given = {
    color: values.color,
    tolerance: number('tolerance'),
    mode: values.mode,
    size: number('size'),
    fraction: number('fraction'),
    region: values.region === undefined ? undefined : parseRegion(values.region, 'trace'),
    xAxis:
      values['x-axis'] === undefined ? undefined : parseAxis('--x-axis', values['x-axis'], 'trace'),
    yAxis:
      values['y-axis'] === undefined ? undefined : parseAxis('--y-axis', values['y-axis'], 'trace'),
    logX: values['log-x'] === true,
    logY: values['log-y'] === true,
    sort: values.sort,
  };
  const options = withProject(given, values.project);
  if (options.color === undefined) throw new UsageError('--color is required', 'trace');
  if (options.mode === undefined) throw new UsageError('--mode is required', 'trace');
  options.sort ??= defaultSort(options.mode);
  if (!sortKeys.includes(options.sort)) {
    throw new UsageError(
      `--sort must be one of ${sortKeys.join(', ')}; got "${options.sort}"`,
      'trace',
    );
  }
  try {
    checkDigitizeOptions(options);
  } catch (error) {
    const flag = flagOf[error.option];
    const fromProject =
      values.project !== undefined && (!flag || given[error.option] === undefined);
    if (fromProject) throw new UsageError(`${values.project}: ${error.message}`, 'trace');
    throw new UsageError(
      flag ? flag + error.message.slice(error.option.length) : error.message,
      'trace',
    );
  }
  return options;
}

function checkOutputs(values, files) {
  if (files.length === 0) throw new UsageError('trace needs at least one IMAGE', 'trace');
  if (!formats.includes(values.format)) {
    throw new UsageError(
      `--format must be one of ${formats.join(', ')}; got "${values.format}"`,
      'trace',
    );
  }
  if (files.length > 1 && values['out-dir'] === undefined) {
    throw new UsageError('several images need --out-dir DIR', 'trace');
  }
  if (
    values['out-dir'] !== undefined &&
    (values.out !== undefined || values.overlay !== undefined)
  ) {
    throw new UsageError(
      '--out-dir writes one file per image: use --overlays, not --out or --overlay',
      'trace',
    );
  }
  if (values.overlays && values['out-dir'] === undefined) {
    throw new UsageError(
      '--overlays needs --out-dir DIR (for one image use --overlay FILE.svg)',
      'trace',
    );
  }
  const stems = files.map((file) => path.basename(file, path.extname(file)));
  const twice = stems.find((stem, i) => stems.indexOf(stem) !== i);
  if (twice !== undefined)
    throw new UsageError(`two images would both write "${twice}" in --out-dir`, 'trace');
  return stems;
}

function writeFile(file, text) {
  try {
    fs.writeFileSync(file, text);
    return null;
  } catch (error) {
    return `${file}: cannot write the file (${error.code || error.message})`;
  }
}

async function traceOne(file, options, values, io) {
  let result;
  try {
    result = await traceFile(file, options, values.format, values.overlay !== undefined);
  } catch (error) {
    io.error(failureLine(file, error));
    return 1;
  }
  result.warnings.forEach((line) => io.error(`${file}: warning: ${line}`));
  const problems = [];
  if (values.out === undefined) io.out(result.text);
  else problems.push(writeFile(values.out, result.text));
  if (values.overlay !== undefined) problems.push(writeFile(values.overlay, result.svg));
  problems.filter(Boolean).forEach((line) => io.error(line));
  return problems.some(Boolean) ? 1 : 0;
}

async function traceMany(files, stems, options, values, jobs, io) {
  const dir = values['out-dir'];
  try {
    fs.mkdirSync(dir, { recursive: true });
  } catch (error) {
    io.error(`${dir}: cannot create the directory (${error.code || error.message})`);
    return 1;
  }
  const tasks = files.map((file) => ({
    file,
    options,
    format: values.format,
    withOverlay: values.overlays === true,
  }));
  const showProgress = io.isTerminal && files.length > 1;
  let failed = 0;
  let done = 0;
  const onResult = (result) => {
    const stem = path.join(dir, stems[result.index]);
    const lines = result.ok
      ? [
          writeFile(`${stem}.${values.format}`, result.text),
          result.svg && writeFile(`${stem}.svg`, result.svg),
        ]
      : [result.message];
    const problems = lines.filter(Boolean);
    if (result.ok)
      result.warnings.forEach((line) => io.error(`${files[result.index]}: warning: ${line}`));
    if (problems.length) failed++;
    done++;
    if (showProgress) io.progress(`traced ${done}/${files.length} images`);
    problems.forEach((line) => io.error(line));
  };
  if (jobs === 1) {
    for (const [index, task] of tasks.entries()) {
      try {
        onResult({
          index,
          ok: true,
          ...(await traceFile(task.file, options, task.format, task.withOverlay)),
        });
      } catch (error) {
        onResult({ index, ok: false, message: failureLine(task.file, error) });
      }
    }
  } else {
    await runInWorkers(tasks, jobs, onResult);
  }
  if (showProgress) io.progress(null);
  return failed ? 1 : 0;
}

async function traceCommand(args, io) {
  let parsed;
  try {
    parsed = parseArgs({ args, options: optionSpec, allowPositionals: true, strict: true });
  } catch (error) {
    throw new UsageError(error.message, 'trace');
  }
  const values = { format: 'csv', ...parsed.values };
  if (values.help) {
    io.out(traceHelp);
    return 0;
  }
  const files = parsed.positionals;
  const options = apiOptions(values);
  const stems = checkOutputs(values, files);
  const jobs =
    values.jobs === undefined
      ? os.availableParallelism()
      : parseCount('--jobs', values.jobs, 'trace');
  if (values['out-dir'] === undefined) return traceOne(files[0], options, values, io);
  return traceMany(files, stems, options, values, jobs, io);
}

module.exports = { traceCommand };
