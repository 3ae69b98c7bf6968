'use strict';

// Pixel to value for one axis from its labelled ticks, linear or logarithmic. Every pair of
// numeric ticks proposes a line; the line that most other ticks agree with (within a
// pixel, or 2 % of the tick spacing) wins, and a least-squares fit over those ticks gives
// the calibration. Ticks that disagree are misread labels: they are dropped and reported.
// Fewer than three agreeing ticks, or agreement among too few of the labels read, gives no
// calibration and the reason why; a wrong answer is worse than none.
const { categoryFit } = require('./category-axis');

const minTicks = 3;
// Share of the numeric labels that must agree with the fit.
const minAgreement = 0.6;
// A misread breaks one label, seldom more: clean numbers off the fit by more than one in
// five (1, 5, 10, 50, 100 at equal steps, where 1, 10 and 100 fit a log scale) are names.
const maxCleanRejects = 0.2;
const namesReason = 'the labels are numbers that fit no one scale: names, or misread';

const scales = {
  linear: { forward: (v) => v, backward: (u) => u, valid: () => true },
  log: { forward: Math.log10, backward: (u) => 10 ** u, valid: (v) => v > 0 },
};

function medianSpacing(pixels) {
  const sorted = [...pixels].sort((a, b) => a - b);
  const gaps = sorted
    .slice(1)
    .map((p, i) => p - sorted[i])
    .sort((a, b) => a - b);
  return gaps.length ? gaps[Math.floor(gaps.length / 2)] : 0;
}

// Least squares of pixel on u (the value, or its log): pixels carry the measurement error.
function leastSquares(points) {
  const n = points.length;
  const mu = points.reduce((s, p) => s + p.u, 0) / n;
  const mp = points.reduce((s, p) => s + p.pixel, 0) / n;
  let suu = 0;
  let sup = 0;
  for (const p of points) {
    suu += (p.u - mu) ** 2;
    sup += (p.u - mu) * (p.pixel - mp);
  }
  const slope = sup / suu;
  return { slope, offset: mp - slope * mu };
}

function residuals(points, line) {
  return points.map((p) => Math.abs(line.offset + line.slope * p.u - p.pixel));
}

function bestLine(points, tolerance) {
  let best = null;
  for (let i = 0; i < points.length; ++i) {
    for (let j = i + 1; j < points.length; ++j) {
      const a = points[i];
      const b = points[j];
      if (a.u === b.u || a.pixel === b.pixel) continue;
      const slope = (b.pixel - a.pixel) / (b.u - a.u);
      const line = { slope, offset: a.pixel - slope * a.u };
      const errors = residuals(points, line);
      const agreeing = points.filter((p, k) => errors[k] <= tolerance);
      if (!best || agreeing.length > best.length) best = agreeing;
    }
  }
  return best || [];
}

function fitScale(name, ticks, tolerance) {
  const scale = scales[name];
  const points = ticks
    .filter((t) => scale.valid(t.value))
    .map((t) => ({ ...t, u: scale.forward(t.value) }));
  const agreeing = bestLine(points, tolerance);
  if (agreeing.length < 2) return null;
  const line = leastSquares(agreeing);
  const errors = residuals(agreeing, line);
  const residual = Math.sqrt(errors.reduce((s, e) => s + e * e, 0) / errors.length);
  return { name, scale, agreeing, line, residual, maxError: Math.max(...errors) };
}

// The two outermost agreeing ticks, at the fitted pixels of their values.
function referencePairs(fit) {
  const sorted = [...fit.agreeing].sort((a, b) => a.pixel - b.pixel);
  return [sorted[0], sorted[sorted.length - 1]].map((t) => [
    fit.line.offset + fit.line.slope * t.u,
    t.value,
  ]);
}

function refusal(reason, extra = {}) {
  return { scale: null, calibration: null, confident: false, reason, ...extra };
}

// ticks: [{ pixel, text, value }] with value null where the text is no number; scaleNames: the
// scales to try (a time axis is linear in time only).
function fitAxis(ticks, scaleNames = ['linear', 'log']) {
  const numeric = ticks.filter((t) => t.value !== null);
  if (numeric.length < minTicks) {
    const words = ticks.filter((t) => t.value === null && /[A-Za-z]/.test(t.text));
    if (words.length >= 2 && words.length >= 3 * numeric.length) return categoryFit(ticks);
    return refusal(
      ticks.length === 0
        ? 'no tick labels found'
        : `only ${numeric.length} of ${ticks.length} tick labels read as numbers; 3 are needed`,
    );
  }
  const tolerance = Math.max(1, 0.02 * medianSpacing(numeric.map((t) => t.pixel)));
  const fits = scaleNames.map((name) => fitScale(name, numeric, tolerance)).filter(Boolean);
  // Over a narrow range of large values a log scale fits as well as a linear one; it must
  // fit clearly better to be chosen.
  const penalty = (f) => f.residual + (f.name === 'log' ? 0.1 : 0);
  fits.sort((a, b) => b.agreeing.length - a.agreeing.length || penalty(a) - penalty(b));
  const fit = fits[0];
  const used = fit ? fit.agreeing.length : 0;
  const agreed = new Set(fit ? fit.agreeing.map((t) => t.pixel) : []);
  const rejected = numeric
    .filter((t) => !agreed.has(t.pixel))
    .map((t) => ({
      pixel: t.pixel,
      text: t.text,
      reason: 'breaks the spacing of the other ticks',
    }));
  if (used >= minTicks && fit.agreeing.every((t) => /^10-?\d$/.test(t.text.trim()))) {
    return refusal(
      'the labels look like powers of ten whose raised exponents were read on the line',
    );
  }
  // Numbers used as names (1, 5, 10, 50 at equal steps) fit no scale at their positions; nor
  // do numbers misread (2002.5 read 20025), so such names are never confident.
  const tooFew = used < minTicks || used < minAgreement * numeric.length;
  const names = numeric.length - used > Math.max(1, maxCleanRejects * numeric.length);
  const asNames = numeric.length === ticks.length ? categoryFit(ticks) : null;
  if ((tooFew || names) && asNames && asNames.confident) {
    return { ...asNames, confident: false, reason: namesReason };
  }
  if (tooFew) {
    return refusal(`the tick labels disagree: at most ${used} of ${numeric.length} fit one scale`, {
      rejected,
    });
  }
  if (names) return refusal(namesReason, { rejected });
  return {
    scale: fit.name,
    calibration: referencePairs(fit),
    confident: true,
    ticksUsed: used,
    residual: fit.residual,
    maxError: fit.maxError,
    rejected,
    used: fit.agreeing,
  };
}

module.exports = { fitAxis, refusal };
