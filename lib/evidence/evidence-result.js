'use strict';

// A traced series with its evidence: the points the evidence stands on (marker centres,
// bar tops, the line's points, or one point a box: position and median) and its fields,
// in pixels and, after calibration, in data units.
const { calibratePoints, calibrateBoxes } = require('./calibrate-evidence');

const pixelFields = ['pixelLower', 'pixelUpper', 'pixelLeft', 'pixelRight', 'pixelBase'];

function withEvidence(settings, evidence) {
  const out = {
    settings: { ...settings, kind: evidence.kind, reasons: [...settings.reasons, ...evidence.reasons] },
  };
  if (evidence.boxes) {
    const vertical = evidence.vertical;
    return {
      ...out,
      pixelX: Float64Array.from(evidence.boxes, (b) => (vertical ? b.position : b.median)),
      pixelY: Float64Array.from(evidence.boxes, (b) => (vertical ? b.median : b.position)),
      pixelBoxes: evidence.boxes,
      boxOrientation: vertical ? 'vertical' : 'horizontal',
    };
  }
  const { pixelX, pixelY } = evidence.points;
  const fields = pixelFields.filter((key) => evidence.points[key]);
  return { ...out, pixelX, pixelY, ...Object.fromEntries(fields.map((k) => [k, evidence.points[k]])) };
}

// The data-unit fields of an evidence result; values: its calibrated { x, y }.
function calibrateEvidence(found, values, axes) {
  if (found.pixelBoxes) {
    return { boxes: calibrateBoxes(found.pixelBoxes, found.boxOrientation === 'vertical', axes) };
  }
  return calibratePoints(found, axes, values.y);
}

module.exports = { withEvidence, calibrateEvidence };
