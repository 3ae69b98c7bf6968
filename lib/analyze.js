'use strict';

// analyze(source): what plotsift sees in a chart image before tracing it: the plot
// area, background, gridlines, legend (box and entries with their colour), the series
// with their colours, pixel counts and suggested settings, and the axes read from the image.
const { readImage } = require('./decode/image');
const { ImageSession } = require('./session');

// The analysis of a session's image with each series' mask and the raw layout kept (for
// overlays); publicAnalysis drops them.
function analyzeImage(session) {
  const { image } = session;
  const layout = session.layout();
  const series = session.describedSeries();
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

// The analysis and the axes read from the tick labels (OCR), of one session.
async function analyzeSession(session) {
  const { x, y } = await session.axes();
  return { ...analyzeImage(session), axes: { x, y } };
}

async function analyze(source) {
  return publicAnalysis(await analyzeSession(new ImageSession(await readImage(source))));
}

module.exports = { analyze, analyzeImage, analyzeSession, publicAnalysis };
