'use strict';

// Runs a plan: every part through the extractor it names, the points of the parts in
// the plan's order, still in pixel coordinates; and the settings as a caller sees them.
const { extractCheckedAsync } = require('../tracing/extract');
const { concatenated } = require('../numbers');

// Resolves to the plan's points, each part traced on the runtime's thread pool. For
// markers and then their line, markerCount says how many leading points are markers.
async function tracePlan(plan) {
  const found = await Promise.all(
    plan.parts.map(({ pixels, mode, size, fraction }) =>
      pixels.xs.length ? extractCheckedAsync(pixels, { mode, size, fraction }) : { x: [], y: [] },
    ),
  );
  const points = {
    pixelX: concatenated(found.map((part) => part.x)),
    pixelY: concatenated(found.map((part) => part.y)),
  };
  return plan.markersFirst ? { ...points, markerCount: found[0].x.length } : points;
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
