'use strict';

// Sorts an axis as read into right, unconfident or confidently wrong. Right: a numeric
// axis calibrated within 1 % of the span at both ends, a category axis recognised as one,
// or category labels that are numbers at equal steps (years) read as the linear axis they
// fit, each label's value where the calibration puts it. Confidently wrong: reported
// confident and not right (an error over 1 %, the wrong scale, numbers read off category
// labels that they do not fit, a category axis made of a numeric one's labels).
const { scoreAxis } = require('./axes');

const wrongShare = 0.01;

// Category labels read as numbers: right when every label is a number found at its place.
function numbersAsNamesFit(truthAxis, found) {
  const ticks = truthAxis.ticks.map((t) => ({ pixel: t.pixel, value: Number(t.text) }));
  if (ticks.length < 2 || !ticks.every((t) => Number.isFinite(t.value))) return false;
  const [[p1, v1], [p2, v2]] = found.calibration;
  const values = ticks.map((t) => t.value);
  const span = Math.max(...values) - Math.min(...values);
  const at = (pixel) => v1 + ((pixel - p1) * (v2 - v1)) / (p2 - p1);
  return ticks.every((t) => Math.abs(at(t.pixel) - t.value) <= wrongShare * span);
}

function classifyAxis(truthAxis, found) {
  if (!found) return { outcome: 'unconfident', detail: 'not reported' };
  const confident = found.confident === true;
  if (truthAxis.scale === 'category') {
    if (found.scale === 'category')
      return { outcome: confident ? 'right' : 'unconfident', detail: 'category' };
    if (confident && found.scale === 'linear' && numbersAsNamesFit(truthAxis, found))
      return { outcome: 'right', detail: 'numbers as names, read as the linear axis they fit' };
    return confident && found.calibration
      ? { outcome: 'wrong', detail: `numbers read off category labels (${found.scale})` }
      : { outcome: 'unconfident', detail: found.reason || 'no calibration' };
  }
  if (found.scale === 'category') {
    return confident
      ? { outcome: 'wrong', detail: 'a numeric axis read as categories' }
      : { outcome: 'unconfident', detail: found.reason || 'category, unconfident' };
  }
  const score = scoreAxis(truthAxis, found);
  const worst = score.ends ? Math.max(...score.ends) : null;
  if (!confident || !found.calibration) {
    return { outcome: 'unconfident', detail: found.reason || score.state, error: worst };
  }
  if (score.state.startsWith('wrong scale')) return { outcome: 'wrong', detail: score.state };
  return worst <= wrongShare
    ? { outcome: 'right', detail: 'calibrated', error: worst }
    : {
        outcome: 'wrong',
        detail: `off by ${(100 * worst).toFixed(1)} % of the span`,
        error: worst,
      };
}

module.exports = { classifyAxis, wrongShare };
