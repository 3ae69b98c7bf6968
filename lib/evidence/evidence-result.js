'use strict';

// A traced series with its evidence: the points the evidence stands on (marker centres,
// bar tops, the line's points, or one point a box: position and median) and its fields,
// in pixels and, after calibration, in data units.
const { calibratePoints, calibrateBoxes } = require('./calibrate-evidence');
const { axesOfCalibration } = require('../calibration/calibrate');
const { withMovedPixels } = require('../shared/moved-evidence');
const { ProjectError } = require('../errors');

const pixelFields = ['pixelLower', 'pixelUpper', 'pixelLeft', 'pixelRight', 'pixelBase'];

// The points in the order of their position: across the value axis for boxes, by x for
// the rest (marker pieces come in scan order).
function byPosition(values) {
  return Array.from(values, (_, i) => i).sort((a, b) => values[a] - values[b]);
}

function reordered(points, keys, order) {
  const out = { ...points };
  for (const key of keys)
    if (points[key]) out[key] = Float64Array.from(order, (i) => points[key][i]);
  return out;
}

// Where the plan traced markers first (markers on a line), markerCount still counts the
// leading points that are markers: every point where the evidence stands on the marker
// centres (error bars), none where it stands on the line or on boxes.
function markersOf(traced, evidence, count) {
  if (traced.markerCount === undefined) return { markerCount: undefined, reasons: [] };
  if (evidence.kind === 'error bars') return { markerCount: count, reasons: [] };
  return {
    markerCount: 0,
    reasons: [`markerCount 0: the points are the ${evidence.kind}'s, not the markers`],
  };
}

// traced: the points of the plan (tracePlan), which the evidence's own points replace.
function withEvidence(settings, evidence, traced) {
  const count = evidence.boxes ? evidence.boxes.length : evidence.points.pixelX.length;
  const markers = markersOf(traced, evidence, count);
  const out = {
    settings: {
      ...settings,
      kind: evidence.kind,
      reasons: [...settings.reasons, ...evidence.reasons, ...markers.reasons],
    },
    ...(markers.markerCount === undefined ? {} : { markerCount: markers.markerCount }),
  };
  if (evidence.boxes) {
    const vertical = evidence.vertical;
    return {
      ...out,
      pixelX: Float64Array.from(evidence.boxes, (b) => (vertical ? b.position : b.median)),
      pixelY: Float64Array.from(evidence.boxes, (b) => (vertical ? b.median : b.position)),
      pixelBoxes: evidence.boxes,
      boxOrientation: vertical ? 'vertical' : 'horizontal',
      selected: evidence.selected,
    };
  }
  const keys = ['pixelX', 'pixelY', ...pixelFields.filter((key) => evidence.points[key])];
  const points = reordered(evidence.points, keys, byPosition(evidence.points.pixelX));
  // A horizontal bar's base and segment run along x.
  const bars = evidence.horizontalBars ? { barOrientation: 'horizontal' } : {};
  return { ...out, ...bars, ...Object.fromEntries(keys.map((k) => [k, points[k]])) };
}

// The data-unit fields of an evidence result; values: its calibrated { x, y }.
function calibrateEvidence(found, values, axes) {
  if (found.pixelBoxes) {
    return { boxes: calibrateBoxes(found.pixelBoxes, found.boxOrientation === 'vertical', axes) };
  }
  return calibratePoints(found, axes, values);
}

// A traced series (in the order it prints) with the whisker ends and box edges a person
// moved (series.evidence of a project), each value calibrated as the trace's own. A moved
// value the trace did not read (a project replayed on another image, or traced
// otherwise) is refused: moving an end of some other mark would be a silent wrong answer.
function withMovedEvidence(result, moved, name) {
  const { trace, missing } = withMovedPixels(result, moved);
  if (missing) {
    const [field, index] = missing.split(':');
    throw new ProjectError(
      `series ${name}: its ${field} of ${Number(index) + 1} was moved by hand, but this trace reads no such ${field}`,
    );
  }
  const axes = axesOfCalibration(result.calibration);
  return { ...trace, ...calibrateEvidence(trace, { x: result.x, y: result.y }, axes) };
}

module.exports = { withEvidence, calibrateEvidence, withMovedEvidence };
