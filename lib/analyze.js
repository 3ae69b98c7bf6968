'use strict';

// analyze(source): what plotsift sees in a chart image before tracing it: the plot
// area, background, gridlines, legend (box and entries with their colour), the series
// with their colours, pixel counts and suggested settings, and the axes read from the image.
const { readImage } = require('./decode/image');
const { findLayout } = require('./analysis/layout');
const { describeSeries } = require('./analysis/series-discovery');
const { readAxesOfImage } = require('./axes/read-axes');

// The analysis with each series' mask kept (for overlays); analyze() drops the masks.
function analyzeImage(image) {
  const layout = findLayout(image);
  const series = describeSeries(image, layout);
  const legend = layout.legendBox && {
    box: layout.legendBox,
    entries: series.filter((s) => s.legend).map((s) => ({ color: s.color, ...s.legend })),
  };
  return {
    width: image.width,
    height: image.height,
    background: layout.background,
    plotArea: layout.plotArea,
    gridlines: layout.gridlines.map(({ orientation, position, thickness, color }) => ({
      orientation,
      position,
      thickness,
      color,
    })),
    legend: legend || null,
    series,
    layout,
  };
}

// Without the masks and the raw layout, which only the overlay needs.
function publicAnalysis({ layout: _layout, ...analysis }) {
  return { ...analysis, series: analysis.series.map(({ mask: _mask, ...rest }) => rest) };
}

// The axes are read from the tick labels (OCR), apart from the synchronous analysis.
async function analyze(source) {
  const image = await readImage(source);
  const { x, y } = await readAxesOfImage(image);
  return { ...publicAnalysis(analyzeImage(image)), axes: { x, y } };
}

module.exports = { analyze, analyzeImage, publicAnalysis };
