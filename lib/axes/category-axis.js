'use strict';

// A category axis as verified as a numeric one: its labels are names (text that starts with
// a letter or digit and reads as words or codes, each name once) standing at equal steps
// along the axis, as category slots are drawn. Labels that fail are reported as a category
// axis that is not confident, with the reason: garbled text read off rotated numbers ("=",
// "[Te]", "oN") or fragments of one label is no axis to act on.
const minLabels = 3;
// Category slots are equal; a label's centre strays from its slot by its alignment only, a
// small share of the step.
const stepSlack = 0.15;

const namePattern = /^[\p{L}\p{N}][\p{L}\p{N}\s.,'’&()/%+:-]*$/u;

function isName(text) {
  return namePattern.test(text) && /[\p{L}\p{N}]{2}|^\p{L}$/u.test(text);
}

function evenSteps(pixels) {
  const sorted = [...pixels].sort((a, b) => a - b);
  const gaps = sorted.slice(1).map((p, i) => p - sorted[i]);
  const median = [...gaps].sort((a, b) => a - b)[Math.floor(gaps.length / 2)];
  return median > 0 && gaps.every((g) => Math.abs(g - median) <= stepSlack * median);
}

function doubt(ticks) {
  if (ticks.length < minLabels)
    return `only ${ticks.length} category labels; ${minLabels} are needed`;
  const odd = ticks.find((t) => !isName(t.text));
  if (odd) return `the label "${odd.text}" reads as no name`;
  if (new Set(ticks.map((t) => t.text)).size < ticks.length)
    return 'a category label is read twice';
  if (!evenSteps(ticks.map((t) => t.pixel))) return 'the category labels are not evenly spaced';
  return null;
}

// ticks: [{ pixel, text }], the labels of one side taken for categories.
function categoryFit(ticks) {
  const reason = doubt(ticks);
  const fit = {
    scale: 'category',
    calibration: null,
    ticksUsed: ticks.length,
    residual: 0,
    rejected: [],
  };
  return reason ? { ...fit, confident: false, reason } : { ...fit, confident: true };
}

module.exports = { categoryFit, isName };
