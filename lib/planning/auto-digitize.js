'use strict';

// digitize for whatever the caller leaves open. Without a tolerance the series pixels
// come from the colour model of the analysed chart (plot area only, legend left out,
// occlusions bridged); with one, from the fixed-radius rule of today. Without a mode
// the settings are chosen from the mask; an explicit mode, size or fraction always wins.
// Without a colour every series the analysis finds is traced.
const addon = require('../addon');
const { parseColor } = require('../selection/color');
const { scanBounds } = require('../selection/pixels');
const { calibrateChecked } = require('../calibration/calibrate');
const { checkMode, checkSize, checkFraction } = require('../options');
const { tracePlan, settingsOf } = require('../analysis/plan-trace');
const { readEvidence } = require('../evidence/read-evidence');
const { withEvidence, calibrateEvidence } = require('../evidence/evidence-result');
const { withIncluded } = require('../selection/include');

// The options digitize reads itself, checked once; null where the choice is automatic.
function checkAutoOptions(options) {
  return {
    mode: options.mode === undefined ? null : checkMode(options.mode),
    size: options.size === undefined ? null : checkSize(options.size),
    fraction: options.fraction === undefined ? null : checkFraction(options.fraction),
  };
}

function needsAnalysis(options) {
  return (
    options.mode === undefined || options.tolerance === undefined || options.color === undefined
  );
}

// The native selection fields of a checked selection. Excluded rectangles go as given:
// the native reader takes the whole pixels of each inside the image, the one exclusion
// rule of every selection.
function maskRequest(image, selection) {
  const leftOut = selection.exclude || [];
  const maxSelected = Math.min(selection.maxSelected ?? Infinity, Number.MAX_SAFE_INTEGER);
  if (selection.tolerance !== null) {
    const box = scanBounds(image, selection.region);
    return { tolerance: selection.tolerance, box, leftOut, maxSelected };
  }
  const box = selection.region ? scanBounds(image, selection.region) : undefined;
  return { box, leftOut, maxSelected };
}

// run: the native call, analysisSeriesAsync for a promise of the mask made on the
// runtime's thread pool.
function maskFor(chart, layout, rgb, selection, run = addon.analysisSeries) {
  const image = withIncluded(chart, rgb, selection.include);
  return run(image, { color: rgb, scene: layout.scene, ...maskRequest(image, selection) });
}

function explicitPlan(mask, auto) {
  const mode = auto.mode;
  const size = auto.size ?? 1;
  const fraction = auto.fraction ?? 0.05;
  return {
    kind: 'as given',
    parts: [{ pixels: mask.pixels, mode, size, fraction }],
    reasons: [`mode ${mode}, size ${size}, fraction ${fraction}: as given`],
  };
}

// Explicit size and fraction replace the chosen ones in every part of the plan.
function withExplicit(plan, auto) {
  if (auto.size === null && auto.fraction === null) return plan;
  const parts = plan.parts.map((p) => ({
    ...p,
    size: auto.size ?? p.size,
    fraction: auto.fraction ?? p.fraction,
  }));
  const reasons = [...plan.reasons];
  if (auto.size !== null) reasons.push(`size ${auto.size}: as given`);
  if (auto.fraction !== null) reasons.push(`fraction ${auto.fraction}: as given`);
  return { ...plan, parts, reasons };
}

// A stroke thinner than a pixel counts from a share of its own darkest blend.
function coveredShare(least) {
  return least === undefined || least === 0.5
    ? 'at least half'
    : `at least ${Math.round(100 * least)} %`;
}

// The session keeps the layout and the masks: a change of mode, size or fraction needs
// neither again. The native work (mask, trace, evidence) runs on the runtime's thread pool.
async function traceSeries(session, rgb, selection, auto) {
  const { image } = session;
  await session.prepareMask(rgb, selection);
  const layout = session.layout();
  const mask = session.mask(rgb, selection);
  // The plan the native analysis chose with the mask, unless the caller gave the mode.
  const plan = auto.mode !== null ? explicitPlan(mask, auto) : withExplicit(mask.plan, auto);
  const settings = {
    ...settingsOf(plan),
    selection: selection.tolerance !== null ? `tolerance ${selection.tolerance}` : 'coverage',
  };
  if (selection.tolerance === null) {
    settings.reasons = [
      ...settings.reasons,
      `selection: pixels ${coveredShare(mask.leastCoverage)} covered by the colour against the background ${layout.background}, inside the plot area [${mask.box.join(', ')}]${layout.legendBox ? ', legend left out' : ''}${mask.bridged ? `, ${mask.bridged} occluded pixels bridged` : ''}`,
    ];
  }
  // A line the analysis chose is listed along x from end to end when it has one y per x;
  // the walk of the curve extraction starts anywhere along it.
  if (auto.mode === null && mask.plan.xOrder) {
    settings.sort = 'x';
    settings.reasons = [...settings.reasons, 'points in x order: the line has one y per x'];
  }
  const traced = await tracePlan(plan);
  // Error bars, boxes, bands and stacked segments are read only where the kind is chosen.
  const evidence =
    auto.mode === null && (await readEvidence(image, layout, rgb, mask, traced, plan.kind));
  const result = evidence ? withEvidence(settings, evidence, traced) : { ...traced, settings };
  return { selected: mask.pixels.xs.length, ...result };
}

function calibrated(found, axes) {
  const values = calibrateChecked({ x: found.pixelX, y: found.pixelY }, axes);
  return { ...values, ...calibrateEvidence(found, values, axes), ...found };
}

// What the colour model reads: the plot area (or the region) with the legend left out;
// the fixed radius reads the whole region, so there is nothing to say.
function selectionArea(image, layout, selection) {
  if (selection.tolerance !== null) return {};
  const plotArea = selection.region ? scanBounds(image, selection.region) : layout.inner;
  return { selectionArea: { plotArea, legend: layout.legendBox } };
}

// session: the image's ImageSession; checked: what checkDigitizeOptions returned, with
// auto from checkAutoOptions. The series one after another, in the order the analysis
// found them.
async function autoDigitize(session, checked) {
  const { image } = session;
  const { selection, auto, axes } = checked;
  const base = { width: image.width, height: image.height };
  await session.prepareLayout();
  const area = selectionArea(image, session.layout(), selection);
  if (selection.color === undefined) {
    const series = [];
    for (const found of session.series()) {
      const traced = await traceSeries(session, found.rgb, selection, auto);
      series.push({ color: found.color, ...calibrated(traced, axes) });
    }
    return { ...base, series, ...area };
  }
  const { r, g, b } = parseColor(selection.color);
  const found = await traceSeries(session, [r, g, b], selection, auto);
  return { ...calibrated(found, axes), ...base, ...area };
}

module.exports = { autoDigitize, checkAutoOptions, needsAnalysis, maskFor, maskRequest };
