'use strict';

// analyze(source): what plotsift sees in a chart image before tracing it: the plot
// area, background, gridlines, legend (box and entries with their colour), the series
// with their colours, pixel counts and suggested settings, and the axes read from the image.
const { readImage } = require('./decode/image');
const { ImageSession } = require('./session');
const { namedPanels } = require('./axes/panels');
const { withLegendNames, legendSeries, legendOf } = require('./axes/legend-names');
const { uprightView, sourceAnalysis } = require('./axes/upright-view');

// The analysis of a session's image with each series' mask and the raw layout kept (for
// overlays); publicAnalysis drops them.
async function analyzeImage(session) {
  const { image } = session;
  const layout = await session.prepareLayout();
  const series = await session.describedSeries();
  // A framed legend's entries are the series' swatches in it; a legend without a frame
  // beside the plot area is found from its text lines.
  const framed = legendSeries(series);
  const found = await legendOf(
    image,
    layout,
    layout.series,
    (ink) => framed.find((s) => s.color === ink.color)?.legend,
  );
  const legend = found && {
    box: found.box,
    entries: found.entries.map((e) => ({ color: e.color, ...e.legend })),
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
    // A figure of several panels lists them in reading order, each with its name where
    // one is printed (digitize reads every one, { panel: N } one); one chart has none.
    panels: await namedPanels(image, layout),
    layout,
  };
}

// Without the masks and the raw layout, which only the overlay needs.
function publicAnalysis({ layout: _layout, ...analysis }) {
  return { ...analysis, series: analysis.series.map(({ mask: _mask, ...rest }) => rest) };
}

// The analysis and the axes read from the tick labels (OCR), of one session; each legend
// entry with its name as the legend writes it (OCR), null where none was read.
async function analyzeSession(session) {
  const { x, y } = await session.axes();
  const analysis = await analyzeImage(session);
  if (!analysis.legend) return { ...analysis, axes: { x, y } };
  const entries = analysis.legend.entries.map(({ color, swatch, label }) => ({
    color,
    legend: { swatch, label },
  }));
  const named = await withLegendNames(
    session.image,
    { legend: analysis.legend, series: entries },
    session.layout().backgroundRgb,
  );
  const nameOf = new Map(named.series.map((s) => [s.color, s.legend?.text ?? null]));
  const listed = analysis.legend.entries.map((e) => ({ ...e, name: nameOf.get(e.color) ?? null }));
  return { ...analysis, legend: { ...analysis.legend, entries: listed }, axes: { x, y } };
}

// A turned chart (a scan) is analysed upright and answered in the image's pixels.
async function analyze(source) {
  const image = await readImage(source);
  const view = await uprightView(image);
  if (!view) return publicAnalysis(await analyzeSession(new ImageSession(image)));
  const session = new ImageSession(view.image);
  const analysis = publicAnalysis(await analyzeSession(session));
  return sourceAnalysis(view, analysis, session.layout());
}

module.exports = { analyze, analyzeImage, analyzeSession, publicAnalysis };
