'use strict';

// Runs a plan: every part through the extractor it names, the points of the parts in
// the plan's order, still in pixel coordinates; and the settings as a caller sees them.
const { extractChecked, extractCheckedAsync } = require('../tracing/extract');
const { concatenated } = require('../numbers');

// The points of a plan's parts, found: part by part in the plan's order. For markers and
// then their line, markerCount says how many leading points are markers.
function pointsOf(plan, found) {
  const points = {
    pixelX: concatenated(found.map((part) => part.x)),
    pixelY: concatenated(found.map((part) => part.y)),
  };
  return plan.markersFirst ? { ...points, markerCount: found[0].x.length } : points;
}

const none = () => ({ x: [], y: [] });

function tracePlan(plan) {
  const found = plan.parts.map(({ pixels, mode, size, fraction }) =>
    pixels.xs.length ? extractChecked(pixels, { mode, size, fraction }) : none(),
  );
  return pointsOf(plan, found);
}

// tracePlan with each part traced on the runtime's thread pool.
async function tracePlanAsync(plan) {
  const found = await Promise.all(
    plan.parts.map(({ pixels, mode, size, fraction }) =>
      pixels.xs.length ? extractCheckedAsync(pixels, { mode, size, fraction }) : none(),
    ),
  );
  return pointsOf(plan, found);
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

module.exports = { tracePlan, tracePlanAsync, settingsOf };
