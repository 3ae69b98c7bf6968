'use strict';

// Project files, as the page saves them: the calibration, the settings of a series and
// the regions of a chart (not the image), so that one calibration by eye can be applied
// to many images of the same layout. readProject turns one into digitize's options:
//   { plotsift: 'project', version: 1, xAxis, yAxis, logX, logY,
//     series: [{ color, tolerance, mode, size, fraction, sort }], region, exclude }
// Keys a project may leave out keep digitize's defaults; unknown keys are refused, so
// a misspelt setting is never silently ignored.
const { ProjectError } = require('./errors');
const { readRegularFile } = require('./input-file');
const { checkKnownKeys } = require('./options');
const { displayName } = require('./file-name');

// The page writes a few kilobytes; the excluded rectangles of a busy chart stay far
// below this.
const largestProject = 16 << 20;

const topKeys = [
  'plotsift',
  'version',
  'image',
  'xAxis',
  'yAxis',
  'logX',
  'logY',
  'marks',
  'series',
  'region',
  'exclude',
];
const seriesKeys = ['color', 'tolerance', 'mode', 'size', 'fraction', 'sort'];

function knownKeys(object, known, what, fail) {
  try {
    checkKnownKeys(object, known, what);
  } catch (error) {
    fail(error.message);
  }
}

function projectOptions(project, label = 'project', seriesIndex = 0) {
  const fail = (text) => {
    throw new ProjectError(`${label}: ${text}`);
  };
  if (project === null || typeof project !== 'object' || project.plotsift !== 'project') {
    fail('not a plotsift project file');
  }
  if (project.version !== 1) fail(`project version ${project.version} is not known (1 is)`);
  knownKeys(project, topKeys, 'key', fail);
  if (!Array.isArray(project.series) || project.series.length === 0) fail('it holds no series');
  const series = project.series[seriesIndex];
  if (series === null || typeof series !== 'object') fail(`it has no series ${seriesIndex + 1}`);
  knownKeys(series, seriesKeys, `key of series ${seriesIndex + 1}`, fail);
  const options = {};
  // null, as the page writes an automatic choice, leaves the choice to digitize.
  for (const key of seriesKeys) {
    if (series[key] !== undefined && series[key] !== null) options[key] = series[key];
  }
  // An axis of null stays in pixels, as the page shows it; one left out is read from
  // each image, as digitize does without it.
  for (const key of ['xAxis', 'yAxis', 'logX', 'logY', 'region', 'exclude']) {
    if (project[key] !== undefined) options[key] = project[key];
  }
  return options;
}

function readProject(file, seriesIndex = 0) {
  const name = displayName(file);
  let text;
  try {
    text = readRegularFile(file, largestProject).toString('utf8');
  } catch (error) {
    throw new ProjectError(`${name}: cannot read the project (${error.message})`);
  }
  let project;
  try {
    project = JSON.parse(text);
  } catch (error) {
    throw new ProjectError(`${name}: not valid JSON (${error.message.split('\n')[0]})`);
  }
  return projectOptions(project, name, seriesIndex);
}

module.exports = { readProject, projectOptions, ProjectError };
