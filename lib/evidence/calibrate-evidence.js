'use strict';

// The evidence read in pixels, in data units: each whisker end, band edge and segment
// base is the point it belongs to moved along the axis it runs along, so a chart whose
// axes are not parallel to the image edges maps it through both pixel coordinates; box
// numbers are taken at the box position across the value axis.
const { calibrateChecked } = require('../calibration/calibrate');

// The values along x of pixels xs on the rows ys, and along y of pixels ys in columns xs.
const alongX = (xs, ys, axes) => calibrateChecked({ x: xs, y: ys }, axes).x;
const alongY = (xs, ys, axes) => calibrateChecked({ x: xs, y: ys }, axes).y;

// values: the points' calibrated { x, y }; a stacked segment's own value is its top (its
// right end on horizontal bars) less its base.
function calibratePoints(found, axes, values) {
  const out = {};
  const { pixelX: px, pixelY: py } = found;
  if (found.pixelLower) out.lower = alongY(px, found.pixelLower, axes);
  if (found.pixelUpper) out.upper = alongY(px, found.pixelUpper, axes);
  if (found.pixelLeft) out.left = alongX(found.pixelLeft, py, axes);
  if (found.pixelRight) out.right = alongX(found.pixelRight, py, axes);
  if (found.pixelBase) {
    const horizontal = found.barOrientation === 'horizontal';
    out.base = horizontal ? alongX(found.pixelBase, py, axes) : alongY(px, found.pixelBase, axes);
    const top = horizontal ? values.x : values.y;
    out.segment = out.base.map((base, i) => top[i] - base);
  }
  return out;
}

const boxKeys = ['min', 'q1', 'median', 'q3', 'max', 'mean'];

// A box's pixel numbers lie along the value axis at its position across it.
function calibrateBoxes(pixelBoxes, vertical, axes) {
  const at = (position, along) => {
    const [x, y] = vertical ? [position, along] : [along, position];
    const values = calibrateChecked({ x: [x], y: [y] }, axes);
    return {
      along: vertical ? values.y[0] : values.x[0],
      across: vertical ? values.x[0] : values.y[0],
    };
  };
  return pixelBoxes.map((box) => {
    const out = { position: at(box.position, box.median).across };
    for (const key of boxKeys) out[key] = at(box.position, box[key]).along;
    out.outliers = Array.from(box.outliers, (pixel) => at(box.position, pixel).along);
    return out;
  });
}

module.exports = { calibratePoints, calibrateBoxes };
