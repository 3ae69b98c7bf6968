'use strict';

// plotsift trace IMAGE... : reads the options and checks them, and every output name,
// before any image is opened or any file written; then traces the images, several at
// once, and writes each output whole.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { UsageError, traceHelp } = require('./usage');
const {
  parseCommandLine,
  parseNumber,
  parseCount,
  parseRegion,
  parseAxis,
  parseCalibrationPoint,
  projectOf,
  readProjectSeries,
} = require('./arguments');
const { runTasks } = require('./pool');
const { runTask } = require('./image-job');
const { checkDistinct } = require('./output-paths');
const { writeOutput } = require('./output-file');
const { startProgress } = require('./progress');
const { Interrupted } = require('./interruption');
const { displayName } = require('../file-name');
const { codes, codeOf } = require('../errors');
const { checkOptions } = require('./checked-options');
const { formats } = require('../output/format');
const { sortKeys, defaultSort } = require('../output/order');
const { parseAtX } = require('../shared/values-at-x');

const flags = {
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
  'calibration-point': { type: 'string', multiple: true },
  'max-pixels': { type: 'string' },
  format: { type: 'string' },
  sort: { type: 'string' },
  'at-x': { type: 'string' },
  overlay: { type: 'string' },
  overlays: { type: 'boolean' },
  out: { type: 'string' },
  'out-dir': { type: 'string' },
  jobs: { type: 'string' },
  project: { type: 'string' },
  page: { type: 'string' },
  figure: { type: 'string' },
  panel: { type: 'string' },
  'fail-empty': { type: 'boolean' },
  help: { type: 'boolean', short: 'h' },
};

// With --fail-empty, an image traced without error that gave no point.
const emptyStatus = 3;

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
  calibrationPoints: '--calibration-point',
  maxPixels: '--max-pixels',
  page: '--page',
  figure: '--figure',
  panel: '--panel',
};

// Settings of a saved series, where the command line gives none of its own. Axes given
// on the command line replace the saved calibration by points, and points given there
// replace the saved axes: each form calibrates both axes.
function withSaved(options, saved) {
  const merged = { ...saved };
  if (options.xAxis !== undefined || options.yAxis !== undefined) delete merged.calibrationPoints;
  if (options.calibrationPoints !== undefined) {
    delete merged.xAxis;
    delete merged.yAxis;
  }
  for (const [key, value] of Object.entries(options)) if (value !== undefined) merged[key] = value;
  return merged;
}

function apiOptions(values) {
  const number = (flag) =>
    values[flag] === undefined ? undefined : parseNumber(`--${flag}`, values[flag], 'trace');
  const axis = (flag) =>
    values[flag] === undefined ? undefined : parseAxis(`--${flag}`, values[flag], 'trace');
  const given = {
    color: values.color,
    tolerance: number('tolerance'),
    mode: values.mode,
    size: number('size'),
    fraction: number('fraction'),
    region: values.region === undefined ? undefined : parseRegion(values.region, 'trace'),
    xAxis: axis('x-axis'),
    yAxis: axis('y-axis'),
    // A log flag not given leaves the project's value (or digitize's default).
    logX: values['log-x'] === true || undefined,
    logY: values['log-y'] === true || undefined,
    calibrationPoints: values['calibration-point']?.map((text) =>
      parseCalibrationPoint('--calibration-point', text, 'trace'),
    ),
    maxPixels:
      values['max-pixels'] === undefined
        ? undefined
        : parseCount('--max-pixels', values['max-pixels'], 'trace'),
    page: values.page === undefined ? undefined : parseCount('--page', values.page, 'trace'),
    figure:
      values.figure === undefined ? undefined : parseCount('--figure', values.figure, 'trace'),
    // A panel of a figure of several, from 0 as analyze lists them.
    panel: number('panel'),
    sort: values.sort,
  };
  if (values.project === undefined) return { ...checkedSettings(given, {}, values), series: null };
  // A project of several series, or with hand edits or moved ends, is replayed whole.
  const saved = projectOf(values.project, 'trace', readProjectSeries);
  const series = saved.map(({ name, options, points, evidence }) => ({
    name,
    points,
    evidence,
    ...checkedSettings(given, options, values),
  }));
  const [first] = series;
  const whole = series.length > 1 || first.points !== null || first.evidence !== null;
  return { options: first.options, sort: first.sort, series: whole ? series : null };
}

function checkedSettings(given, saved, values) {
  const { sort: chosen, ...options } = withSaved(given, saved);
  for (const key of Object.keys(options)) if (options[key] === undefined) delete options[key];
  // An option the command line did not give came from the project: its file is named.
  const flagFor = (option) =>
    values.project !== undefined && given[option] === undefined
      ? `${values.project}: ${option}`
      : flagOf[option];
  checkOptions(options, flagFor, 'trace');
  // Without --mode the order follows the mode chosen for each image (null).
  const sort = chosen ?? (options.mode === undefined ? null : defaultSort(options.mode));
  if (sort !== null && !sortKeys.includes(sort)) {
    throw new UsageError(`--sort must be one of ${sortKeys.join(', ')}; got "${sort}"`, 'trace');
  }
  return { options, sort };
}

// --at-x as the list of x it names, null without it.
function atXOf(text) {
  if (text === undefined) return null;
  const at = parseAtX(text);
  if (!at) {
    throw new UsageError(
      `--at-x must be START:STOP:STEP (STEP > 0) or a list X1,X2,...; got "${text}"`,
      'trace',
    );
  }
  return at;
}

function checkFlags(values, images) {
  if (images.length === 0) throw new UsageError('trace needs at least one IMAGE', 'trace');
  if (!formats.includes(values.format)) {
    throw new UsageError(
      `--format must be one of ${formats.join(', ')}; got "${values.format}"`,
      'trace',
    );
  }
  if (images.length > 1 && values['out-dir'] === undefined) {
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
}

// An image's name without folder and extension, in the same form (text or raw bytes)
// as the name, so an output beside it keeps the bytes of a name that is not UTF-8.
function stemOf(image) {
  if (typeof image === 'string') return path.basename(image, path.extname(image));
  const text = Buffer.from(image).toString('latin1');
  return Buffer.from(path.basename(text, path.extname(text)), 'latin1');
}

function fileIn(dir, stem, extension) {
  if (typeof dir === 'string' && typeof stem === 'string')
    return path.join(dir, `${stem}.${extension}`);
  // The folder as path.join writes it before a name ("out/", nothing for "."), on its
  // bytes: latin1 maps each byte to one character and back.
  const folder = path.join(Buffer.from(dir).toString('latin1'), '_').slice(0, -1);
  const name = [Buffer.from(folder, 'latin1'), Buffer.from(stem), Buffer.from(`.${extension}`)];
  return Buffer.concat(name);
}

// The files each image writes: { points, overlay }, points null for standard output.
function outputsOf(values, images) {
  const dir = values['out-dir'];
  if (dir === undefined) return [{ points: values.out ?? null, overlay: values.overlay ?? null }];
  const stems = images.map(stemOf);
  const keys = stems.map((stem) => Buffer.from(stem).toString('latin1'));
  const twice = stems.find((_, i) => keys.indexOf(keys[i]) !== i);
  if (twice !== undefined) {
    throw new UsageError(
      `two images would both write "${displayName(twice)}" in --out-dir`,
      'trace',
    );
  }
  return stems.map((stem) => ({
    points: fileIn(dir, stem, values.format),
    overlay: values.overlays ? fileIn(dir, stem, 'svg') : null,
  }));
}

function checkOutputNames(images, outputs, values) {
  const dirFlag = values['out-dir'] === undefined ? null : '--out-dir';
  const named = [];
  for (const { points, overlay } of outputs) {
    if (points !== null) named.push({ file: points, role: dirFlag ?? '--out' });
    if (overlay !== null) named.push({ file: overlay, role: dirFlag ?? '--overlay' });
  }
  const inputs = images.map((file) => ({ file, role: 'the image' }));
  if (values.project !== undefined) inputs.push({ file: values.project, role: 'the project' });
  checkDistinct(inputs, named, 'trace');
}

// Writes one image's answer; returns the lines that say what failed.
async function writeAnswer(answer, image, output, io) {
  if (!answer.ok)
    return [answer.named ? answer.message : `${displayName(image)}: ${answer.message}`];
  answer.warnings.forEach((line) => io.error(`${displayName(image)}: warning: ${line}`));
  answer.calibration.forEach((line) => io.error(`${displayName(image)}: ${line}`));
  const problems = [];
  const write = (file, text) => {
    try {
      writeOutput(file, text);
    } catch (error) {
      if (codeOf(error) !== codes.OUTPUT) throw error;
      problems.push(error.message);
    }
  };
  if (output.points === null) await io.out(answer.text);
  else write(output.points, answer.text);
  if (output.overlay !== null) write(output.overlay, answer.svg);
  return problems;
}

async function traceCommand(args, io) {
  const { values: given, positionals: images } = parseCommandLine(args, flags, 'trace', io.raw, [
    'out',
    'overlay',
    'out-dir',
  ]);
  const values = { format: 'csv', ...given };
  if (values.help) {
    await io.out(traceHelp);
    return 0;
  }
  const { options, sort, series } = apiOptions(values);
  checkFlags(values, images);
  const outputs = outputsOf(values, images);
  checkOutputNames(images, outputs, values);
  const jobs =
    values.jobs === undefined
      ? os.availableParallelism()
      : parseCount('--jobs', values.jobs, 'trace');
  const tasks = images.map((image) => ({
    kind: series ? 'project' : 'trace',
    image,
    options,
    sort,
    series,
    format: values.format,
    withOverlay: outputs[0].overlay !== null,
    flags: flagOf,
    atX: atXOf(values['at-x']),
  }));
  if (values['out-dir'] !== undefined) {
    try {
      fs.mkdirSync(values['out-dir'], { recursive: true });
    } catch (error) {
      io.error(`${displayName(values['out-dir'])}: cannot create the directory (${error.code})`);
      return 1;
    }
  }
  let failed = 0;
  let empty = 0;
  let done = 0;
  const progress = startProgress(tasks.length, io);
  const onAnswer = async (answer, index) => {
    const problems = await writeAnswer(answer, images[index], outputs[index], io);
    if (answer.ok && answer.empty) empty++;
    problems.forEach((line) => io.error(line));
    if (problems.length) failed++;
    done++;
    progress.update(problems.length === 0);
  };
  const interrupted = () => {
    const signal = io.interruption.caught();
    return signal && new Interrupted(signal, ` after ${done} of ${tasks.length} images`);
  };
  io.interruption.watch();
  try {
    if (tasks.length === 1) await onAnswer(await runTask(tasks[0]), 0);
    else await runTasks(tasks, jobs, onAnswer, interrupted);
  } finally {
    progress.end();
  }
  if (done < tasks.length && interrupted()) throw interrupted();
  if (failed) return 1;
  return empty && values['fail-empty'] ? emptyStatus : 0;
}

module.exports = { traceCommand };
