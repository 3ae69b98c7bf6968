'use strict';

// The category of each point on a categorical axis: the label of the tick nearest to the
// point's pixel along that axis, within half the spacing of the ticks ('' beyond it).
// calibration: { x, y } as the axes reading gives them ({ scale, ticks: [{ pixel, text }] }).
// Returns null when neither axis is a confident category axis: names read off garbled
// labels are not put on the points.
function categoryLabels(pixelX, pixelY, calibration) {
  if (!calibration) return null;
  const axis = ['x', 'y'].find(
    (name) => calibration[name]?.scale === 'category' && calibration[name].confident !== false,
  );
  if (!axis) return null;
  const ticks = calibration[axis].ticks;
  const pixels = axis === 'x' ? pixelX : pixelY;
  const sorted = ticks.map((t) => t.pixel).sort((a, b) => a - b);
  const gaps = sorted.slice(1).map((p, i) => p - sorted[i]);
  const reach = gaps.length ? Math.min(...gaps) / 2 : Infinity;
  return Array.from(pixels, (p) => {
    let best = null;
    for (const t of ticks) if (!best || Math.abs(t.pixel - p) < Math.abs(best.pixel - p)) best = t;
    return best && Math.abs(best.pixel - p) <= reach ? best.text : '';
  });
}

module.exports = { categoryLabels };
