'use strict';

// The evidence read in pixels, in data units: whisker ends and band edges through the
// axis they run along, stacked segments as their base and own value, box numbers through
// the value axis and the box position through the other.
const { calibrateChecked } = require('../calibration/calibrate');

const alongX = (values, axes) =>
  calibrateChecked({ x: values, y: new Float64Array(values.length) }, axes).x;
const alongY = (values, axes) =>
  calibrateChecked({ x: new Float64Array(values.length), y: values }, axes).y;

// values: the points' calibrated { x, y }; a stacked segment's own value is its top (its
// right end on horizontal bars) less its base.
function calibratePoints(found, axes, values) {
  const out = {};
  if (found.pixelLower) out.lower = alongY(found.pixelLower, axes);
  if (found.pixelUpper) out.upper = alongY(found.pixelUpper, axes);
  if (found.pixelLeft) out.left = alongX(found.pixelLeft, axes);
  if (found.pixelRight) out.right = alongX(found.pixelRight, axes);
  if (found.pixelBase) {
    const horizontal = found.barOrientation === 'horizontal';
    out.base = (horizontal ? alongX : alongY)(found.pixelBase, axes);
    const top = horizontal ? values.x : values.y;
    out.segment = out.base.map((base, i) => top[i] - base);
  }
  return out;
}

const boxKeys = ['min', 'q1', 'median', 'q3', 'max', 'mean'];

function calibrateBoxes(pixelBoxes, vertical, axes) {
  const along = vertical ? alongY : alongX;
  const across = vertical ? alongX : alongY;
  const positions = across(
    Float64Array.from(pixelBoxes, (b) => b.position),
    axes,
  );
  return pixelBoxes.map((box, i) => {
    const out = { position: positions[i] };
    for (const key of boxKeys) out[key] = along(Float64Array.of(box[key]), axes)[0];
    out.outliers = Array.from(along(Float64Array.from(box.outliers), axes));
    return out;
  });
}

module.exports = { calibratePoints, calibrateBoxes };
