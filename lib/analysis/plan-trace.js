'use strict';

// Runs a plan: every part through the extractor it names, the points of the parts in
// the plan's order, still in pixel coordinates; and the settings as a caller sees them.
const { extractChecked } = require('../tracing/extract');

// For markers and then their line, markerCount says how many leading points are markers.
function tracePlan(plan) {
  const xs = [];
  const ys = [];
  const counts = [];
  for (const { pixels, mode, size, fraction } of plan.parts) {
    const found = pixels.xs.length
      ? extractChecked(pixels, { mode, size, fraction })
      : { x: [], y: [] };
    xs.push(...found.x);
    ys.push(...found.y);
    counts.push(found.x.length);
  }
  const points = { pixelX: Float64Array.from(xs), pixelY: Float64Array.from(ys) };
  return plan.markersFirst ? { ...points, markerCount: counts[0] } : points;
}

// One mode (points_curves-fission for markers on a line), its size and fraction, the
// chart kind and the reasons.
function settingsOf(plan) {
  const [first, second] = plan.parts;
  return {
    mode: second && plan.markersFirst ? 'points_curves-fission' : first ? first.mode : null,
    size: first ? first.size : null,
    fraction: first ? first.fraction : null,
    kind: plan.kind,
    reasons: plan.reasons,
  };
}

module.exports = { tracePlan, settingsOf };
