'use strict';

// A traced series with its evidence: the points the evidence stands on (marker centres,
// bar tops, the line's points, or one point a box: position and median) and its fields,
// in pixels and, after calibration, in data units.
const { calibratePoints, calibrateBoxes } = require('./calibrate-evidence');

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

function withEvidence(settings, evidence) {
  const out = {
    settings: {
      ...settings,
      kind: evidence.kind,
      reasons: [...settings.reasons, ...evidence.reasons],
    },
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
  return { ...out, ...Object.fromEntries(keys.map((k) => [k, points[k]])) };
}

// The data-unit fields of an evidence result; values: its calibrated { x, y }.
function calibrateEvidence(found, values, axes) {
  if (found.pixelBoxes) {
    return { boxes: calibrateBoxes(found.pixelBoxes, found.boxOrientation === 'vertical', axes) };
  }
  return calibratePoints(found, axes, values.y);
}

module.exports = { withEvidence, calibrateEvidence };
