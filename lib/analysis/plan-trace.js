'use strict';

// Runs a plan: every part through the extractor it names, the points of the parts in
// the plan's order, still in pixel coordinates; and the settings as a caller sees them.
const { extractChecked } = require('../extract');

function tracePlan(plan) {
  const xs = [];
  const ys = [];
  for (const { pixels, mode, size, fraction } of plan.parts) {
    if (pixels.xs.length === 0) continue;
    const found = extractChecked(pixels, { mode, size, fraction });
    xs.push(...found.x);
    ys.push(...found.y);
  }
  return { pixelX: Float64Array.from(xs), pixelY: Float64Array.from(ys) };
}

// One mode (points_curves-fission for markers on a line), its size and fraction, the
// chart kind and the reasons.
function settingsOf(plan) {
  const [first, second] = plan.parts;
  return {
    mode: second ? 'points_curves-fission' : first ? first.mode : null,
    size: first ? first.size : null,
    fraction: first ? first.fraction : null,
    kind: plan.kind,
    reasons: plan.reasons,
  };
}

module.exports = { tracePlan, settingsOf };
