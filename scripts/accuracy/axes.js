'use strict';

// How well an automatic calibration reads each axis: calibrated or refused, and the error
// at both ends of the axis span as a share of the span (for a log axis, in decades over
// the decades spanned). An axis record is taken in the form analyze() gives it:
// { scale, calibration: [[pixel, value], [pixel, value]] | null, confident, reason }; a
// calibration not marked confident is listed apart and never counts as calibrated.

function axisT(scale, value) {
  return scale === 'log' ? Math.log10(value) : value;
}

// The value the calibration gives at a pixel, in t (value, or log10 of it).
function readAt(found, pixel) {
  const [[p1, v1], [p2, v2]] = found.calibration;
  const t1 = axisT(found.scale, v1);
  const t2 = axisT(found.scale, v2);
  return t1 + ((pixel - p1) * (t2 - t1)) / (p2 - p1);
}

function isPairList(calibration) {
  return (
    Array.isArray(calibration) &&
    calibration.length === 2 &&
    calibration.every(
      (pair) => Array.isArray(pair) && pair.length === 2 && pair.every(Number.isFinite),
    )
  );
}

// truthAxis: the chart's truth record of the axis; found: what the library reported.
function scoreAxis(truthAxis, found) {
  if (truthAxis.scale === 'category') {
    return {
      state: found && found.scale === 'category' ? 'category' : 'category missed',
      ends: null,
    };
  }
  if (!found) return { state: 'not reported', ends: null };
  if (!isPairList(found.calibration)) {
    return { state: 'refused', reason: found.reason || 'no calibration', ends: null };
  }
  if (found.scale !== truthAxis.scale) {
    return { state: `wrong scale (${found.scale})`, ends: null, wrong: true };
  }
  const [t0, t1] = truthAxis.dataRange.map((v) => axisT(truthAxis.scale, v));
  const span = Math.abs(t1 - t0);
  const ends = truthAxis.pixelRange.map(
    (pixel, k) => Math.abs(readAt(found, pixel) - [t0, t1][k]) / span,
  );
  if (found.confident === false) return { state: 'not confident', reason: found.reason, ends };
  return { state: 'calibrated', ends, wrong: Math.max(...ends) > 0.01 };
}

// The axes as the library reports them: analyze(file).axes when analyze gives axes, else
// readAxes(file), else the calibration a colour-only digitize reported, else null.
async function reportedAxes(api, file, digitized) {
  if (typeof api.analyze === 'function') {
    const analysis = await api.analyze(file);
    if (analysis && analysis.axes) return { source: 'analyze', axes: analysis.axes };
  }
  if (typeof api.readAxes === 'function') {
    return { source: 'readAxes', axes: await api.readAxes(file) };
  }
  if (digitized && digitized.calibration) {
    return { source: 'digitize', axes: digitized.calibration };
  }
  return null;
}

module.exports = { scoreAxis, reportedAxes };
