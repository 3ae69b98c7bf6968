'use strict';

// The series of a chart (the inks the native layout tells are series), each with its
// pixel count, its legend entry when a legend was found, and the settings suggested for
// it.
const { seriesPixels } = require('./series-pixels');
const { settingsOf, tracePlan } = require('./plan-trace');
const { readEvidence } = require('../evidence/read-evidence');

// maskOf(rgb): the series mask of the colour over the plot area, legend left out.
// Resolves once each series is traced and its evidence read on the runtime's thread pool.
async function describeSeries(image, layout, maskOf = (rgb) => seriesPixels(image, layout, rgb)) {
  const described = [];
  for (const ink of layout.series) {
    const mask = maskOf(ink.rgb);
    const plan = mask.plan;
    const { mode, size, fraction, kind, reasons } = settingsOf(plan);
    // Bar tops and a line's points are where the evidence readers start.
    const traced = await tracePlan(plan);
    const evidence = await readEvidence(image, layout, ink.rgb, mask, traced, plan.kind);
    described.push({
      color: ink.color,
      pixels: mask.pixels.xs.length,
      // The swatch in the legend box and where its label begins, found with the mask.
      legend: mask.legend,
      suggested: evidence
        ? { mode, size, fraction, kind: evidence.kind, reasons: [...reasons, ...evidence.reasons] }
        : { mode, size, fraction, kind, reasons },
      mask,
    });
  }
  return described;
}

module.exports = { describeSeries };
