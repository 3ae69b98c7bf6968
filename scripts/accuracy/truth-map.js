'use strict';

// Where a data point lies in a suite chart's image, from the truth's own axis transforms
// (pixel = offset + slope * t, t the value or its log10), then through the degradation of
// a copy (scale already folded into the transforms; rotation about the image centre).
// A category axis has no data values: that coordinate is taken in pixels.

function axisPixel(axis, value) {
  if (!Number.isFinite(value)) return NaN;
  if (axis.scale === 'log')
    return value > 0 ? axis.transform.offset + axis.transform.slope * Math.log10(value) : NaN;
  return axis.transform.offset + axis.transform.slope * value;
}

function rotate(degradation, x, y) {
  if (!degradation || !degradation.rotateDegrees) return [x, y];
  const a = (degradation.rotateDegrees * Math.PI) / 180;
  const [cx, cy] = degradation.centre;
  const dx = x - cx;
  const dy = y - cy;
  return [cx + dx * Math.cos(a) + dy * Math.sin(a), cy - dx * Math.sin(a) + dy * Math.cos(a)];
}

// Before the rotation a category coordinate is the found pixel turned back.
function unrotate(degradation, x, y) {
  if (!degradation || !degradation.rotateDegrees) return [x, y];
  return rotate({ ...degradation, rotateDegrees: -degradation.rotateDegrees }, x, y);
}

// The found points of a result as pixels of the truth's frame: data values through the
// truth's transforms, pixels kept for a category axis.
function truthPixels(result, axes, degradation) {
  return Array.from(result.x, (x, i) => {
    const [ux, uy] = unrotate(degradation, result.pixelX[i], result.pixelY[i]);
    const px = axes.x.scale === 'category' ? ux : axisPixel(axes.x, x);
    const py = axes.y.scale === 'category' ? uy : axisPixel(axes.y, result.y[i]);
    return rotate(degradation, px, py);
  });
}

// The axes as digitize takes them, from the truth: two ends of the span with their values;
// null (pixels) for a category axis. A turned chart's axes are not parallel to the image
// edges, so a person gives them as points of known value: three corners of the spans,
// where they lie in the image.
function givenAxes(axes, degradation) {
  const given = (axis) =>
    axis.scale === 'category'
      ? null
      : axis.dataRange.map((value, k) => [axis.pixelRange[k], value]);
  const log = { logX: axes.x.scale === 'log', logY: axes.y.scale === 'log' };
  const numeric = axes.x.scale !== 'category' && axes.y.scale !== 'category';
  if (degradation?.rotateDegrees && numeric) {
    const [x0, x1] = axes.x.dataRange;
    const [y0, y1] = axes.y.dataRange;
    const calibrationPoints = [
      [x0, y0],
      [x1, y0],
      [x0, y1],
    ].map(([x, y]) => {
      const [px, py] = rotate(degradation, axisPixel(axes.x, x), axisPixel(axes.y, y));
      return { px, py, x, y };
    });
    return { calibrationPoints, ...log };
  }
  return { xAxis: given(axes.x), yAxis: given(axes.y), ...log };
}

module.exports = { truthPixels, givenAxes };
