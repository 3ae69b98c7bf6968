'use strict';

// The series of a chart: the chromatic inks of its plot area (greys are axes, grid and
// text), each with its pixel count, its legend entry when a legend was found, and the
// settings suggested for it.
const { seriesPixels, blobsOf, isOverlapOf } = require('./series-pixels');
const { chooseSettings } = require('./auto-settings');
const { settingsOf, tracePlan } = require('./plan-trace');
const { readEvidence } = require('../evidence/read-evidence');

// An ink needs this share of the plot area to count as a series, not a stray blend.
const leastShare = 0.0004;

function discoverSeries(image, layout) {
  const [x0, y0, x1, y1] = layout.inner;
  const least = Math.max(20, leastShare * (x1 - x0 + 1) * (y1 - y0 + 1));
  const inks = layout.inks.filter((ink) => !ink.grey && ink.pixels >= least);
  const colours = inks.map((ink) => ink.rgb);
  // Where two semi-transparent series overlap, the overlap's colour is both, not a third.
  const overlap = (ink) =>
    colours.some(
      (other) => other !== ink.rgb && isOverlapOf(ink.rgb, other, colours, layout.backgroundRgb),
    );
  return inks.filter((ink) => !overlap(ink));
}

// The legend swatch of a series: its largest blob inside the legend box; the label
// begins to the right of it.
function legendEntry(image, layout, rgb) {
  if (!layout.legendBox) return null;
  const mask = seriesPixels(image, layout, rgb, {
    box: layout.legendBox,
    keepLegend: true,
    bridge: false,
  });
  const blobs = blobsOf(mask.blobs);
  if (blobs.length === 0) return null;
  const swatch = blobs.reduce((a, b) => (b.pixels > a.pixels ? b : a));
  return {
    swatch: [swatch.x0, swatch.y0, swatch.x1, swatch.y1],
    label: [swatch.x1 + 3, Math.round(swatch.cy)],
  };
}

// maskOf(rgb): the series mask of the colour over the plot area, legend left out.
// Resolves once each series is traced and its evidence read on the runtime's thread pool.
async function describeSeries(image, layout, maskOf = (rgb) => seriesPixels(image, layout, rgb)) {
  const described = [];
  for (const ink of discoverSeries(image, layout)) {
    const mask = maskOf(ink.rgb);
    const plan = chooseSettings(mask, blobsOf(mask.blobs), blobsOf(mask.markerBlobs), mask.box);
    const { mode, size, fraction, kind, reasons } = settingsOf(plan);
    // Bar tops and a line's points are where the evidence readers start.
    const traced = await tracePlan(plan);
    const evidence = await readEvidence(image, layout, ink.rgb, mask, traced, plan.kind);
    described.push({
      color: ink.color,
      pixels: mask.pixels.xs.length,
      legend: legendEntry(image, layout, ink.rgb),
      suggested: evidence
        ? { mode, size, fraction, kind: evidence.kind, reasons: [...reasons, ...evidence.reasons] }
        : { mode, size, fraction, kind, reasons },
      mask,
    });
  }
  return described;
}

module.exports = { discoverSeries, describeSeries };
