'use strict';

// The automatic calibration: readAxes(source) reads both axes of a chart image, and
// autoAxes fills in the axes a caller did not give from it, saying where each came from.
const { readImage } = require('../image');
const { readAxesOfImage } = require('./read-axes');
const { stopOcr } = require('./ocr-engine');

// A decoded image as it is, or any source readImage takes.
function decoded(source) {
  if (source && typeof source === 'object' && Number.isInteger(source.width) && source.data)
    return source;
  return readImage(source);
}

async function readAxes(source) {
  return readAxesOfImage(await decoded(source));
}

// The calibration of one axis as the result reports it, from the given pairs or the read axis.
function axisSource(name, given, read) {
  if (given) return { source: 'given', axis: given };
  if (read && read.calibration && read.confident) {
    return {
      source: 'auto',
      axis: read.calibration,
      scale: read.scale,
      log: read.scale === 'log',
      read,
    };
  }
  const reason = read ? read.reason || 'the axis is categorical' : 'not read';
  return { source: 'none', reason, read };
}

// given: { xAxis, yAxis } as the caller passed them ('auto' or undefined asks for reading).
// Resolves to { xAxis, yAxis, logX, logY } to calibrate with, and the report per axis.
async function autoAxes(image, given) {
  const wantX = given.xAxis === undefined || given.xAxis === 'auto';
  const wantY = given.yAxis === undefined || given.yAxis === 'auto';
  const read = wantX || wantY ? await readAxesOfImage(image) : {};
  const x = axisSource('x', wantX ? null : given.xAxis, read.x);
  const y = axisSource('y', wantY ? null : given.yAxis, read.y);
  return {
    options: {
      xAxis: x.axis,
      yAxis: y.axis,
      logX: x.source === 'auto' ? x.log : given.logX,
      logY: y.source === 'auto' ? y.log : given.logY,
    },
    calibration: { x: report(x), y: report(y) },
  };
}

function report(axis) {
  const { read, axis: pairs, ...rest } = axis;
  const out = { ...rest, ...(pairs ? { axis: pairs } : {}) };
  if (read) out.read = read;
  return out;
}

const digits = (v) => String(Number(v.toPrecision(6)));

// One line per axis for the command's standard error:
// "x: linear from 7 labelled ticks, pixel 80.5 = 0 ... pixel 560.2 = 12, residual 0.2 px".
function describeCalibration(name, entry) {
  if (entry.source === 'given') return `${name}: as given`;
  if (entry.source === 'none')
    return `${name}: not calibrated (${entry.reason}); values are pixels`;
  const [[p1, v1], [p2, v2]] = entry.axis;
  const read = entry.read;
  const rejected = read.rejected.length
    ? `; ${read.rejected.length} label${read.rejected.length > 1 ? 's' : ''} dropped (${read.rejected.map((r) => `"${r.text}"`).join(', ')})`
    : '';
  return (
    `${name}: ${read.scale} from ${read.confidence.ticksUsed} labelled ticks, ` +
    `pixel ${p1.toFixed(1)} = ${digits(v1)} ... pixel ${p2.toFixed(1)} = ${digits(v2)}, ` +
    `residual ${read.residual.toFixed(1)} px${rejected}`
  );
}

module.exports = { readAxes, autoAxes, describeCalibration, stopOcr };
