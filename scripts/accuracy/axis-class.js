'use strict';

// Sorts an axis as read into right, unconfident or confidently wrong. Right: a numeric
// axis calibrated within 1 % of the span at both ends, or a category axis recognised as
// one. Confidently wrong: reported confident and not right (an error over 1 %, the wrong
// scale, numbers read off category labels, a category axis made of a numeric one's labels).
const { scoreAxis } = require('./axes');

const wrongShare = 0.01;

function classifyAxis(truthAxis, found) {
  if (!found) return { outcome: 'unconfident', detail: 'not reported' };
  const confident = found.confident === true;
  if (truthAxis.scale === 'category') {
    if (found.scale === 'category')
      return { outcome: confident ? 'right' : 'unconfident', detail: 'category' };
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
