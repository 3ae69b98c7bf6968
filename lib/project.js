'use strict';

// Project files, as the page saves them: the calibration and every series of a chart
// with its settings, regions and hand edits (not the image), so that one calibration by
// eye can be applied to many images of the same layout. readProject turns one series
// into digitize's options, readProjectSeries every series:
//   { plotsift: 'project', version: 1, xAxis, yAxis, logX, logY, calibrationPoints,
//     region, exclude,
//     series: [{ name, color, tolerance, mode, size, fraction, sort, region, exclude,
//                include, points, evidence }] }
// A series' own region and exclusions replace the chart's; include, the rectangles its
// mask pen added, belongs to the series alone; points, the series' points
// in pixels as edited by hand, replace its trace; evidence, the whisker ends and box
// edges moved by hand ({ "upper:3": pixel }), replace those values of its trace. Keys a project may leave out keep
// digitize's defaults; unknown keys are refused, so a misspelt setting is never
// silently ignored.
const { ProjectError } = require('./errors');
const { readRegularFile } = require('./input-file');
const { checkKnownKeys } = require('./options');
const { displayName } = require('./file-name');
const { parseHandleKey } = require('./shared/moved-evidence');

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
  'calibrationPoints',
  'marks',
  'series',
  'region',
  'exclude',
];
const seriesKeys = ['color', 'tolerance', 'mode', 'size', 'fraction', 'sort'];
// What else a series may hold: its own regions (read below), its name and hand edits
// (read by projectSeries).
const seriesOwnKeys = ['region', 'exclude', 'include'];
const seriesFileKeys = [...seriesKeys, ...seriesOwnKeys, 'name', 'points', 'evidence'];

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
  knownKeys(series, seriesFileKeys, `key of series ${seriesIndex + 1}`, fail);
  const options = {};
  // null, as the page writes an automatic choice, leaves the choice to digitize.
  for (const key of seriesKeys) {
    if (series[key] !== undefined && series[key] !== null) options[key] = series[key];
  }
  // An axis of null stays in pixels, as the page shows it; one left out is read from
  // each image, as digitize does without it.
  for (const key of ['xAxis', 'yAxis', 'logX', 'logY', 'calibrationPoints', 'region', 'exclude']) {
    if (project[key] !== undefined) options[key] = project[key];
  }
  for (const key of seriesOwnKeys) {
    if (series[key] !== undefined) options[key] = series[key];
  }
  return options;
}

// The hand-edited points of a series, [[x, y], ...] in pixels, or null when it has none.
function editedPoints(series, fail, index) {
  const points = series.points;
  if (points === undefined || points === null) return null;
  const pair = (p) => Array.isArray(p) && p.length === 2 && p.every(Number.isFinite);
  if (!Array.isArray(points) || !points.every(pair)) {
    fail(`series ${index + 1}: points must be a list of [x, y] pixel pairs`);
  }
  return points;
}

// The whisker ends and box edges of a series moved by hand, { "field:index": pixel }, or
// null when it has none.
function movedEvidence(series, fail, index) {
  const moved = series.evidence;
  if (moved === undefined || moved === null) return null;
  const entries = typeof moved === 'object' && !Array.isArray(moved) ? Object.entries(moved) : [];
  const valid = ([key, pixel]) => parseHandleKey(key) !== null && Number.isFinite(pixel);
  if (entries.length === 0 || !entries.every(valid)) {
    fail(
      `series ${index + 1}: evidence must map "field:index" (lower, upper, left, right, min, q1, median, q3, max) to a pixel`,
    );
  }
  return moved;
}

// Every series of a project: { name, options, points, evidence } each, name being what the
// output's series column says (the saved name, else the colour).
function projectSeries(project, label = 'project') {
  const first = projectOptions(project, label, 0);
  const fail = (text) => {
    throw new ProjectError(`${label}: ${text}`);
  };
  return project.series.map((series, i) => {
    const options = i === 0 ? first : projectOptions(project, label, i);
    const name = typeof series.name === 'string' ? series.name : (series.color ?? `${i + 1}`);
    return {
      name,
      options,
      points: editedPoints(series, fail, i),
      evidence: movedEvidence(series, fail, i),
    };
  });
}

function readProject(file, seriesIndex = 0) {
  return projectOptions(projectFile(file), displayName(file), seriesIndex);
}

function readProjectSeries(file) {
  return projectSeries(projectFile(file), displayName(file));
}

function projectFile(file) {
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
  return project;
}

module.exports = { readProject, readProjectSeries, projectOptions, projectSeries, ProjectError };
