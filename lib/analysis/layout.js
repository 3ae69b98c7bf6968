'use strict';

// The layout of a chart image as the native analysis finds it, in one call: background,
// plot area (outer box with the spines, and the inner box the series are read from),
// gridlines, legend frame, the inks of the plot area and which of them are series, and
// what the axes are read from. Colours come back as "#rrggbb" text, boxes as
// [x0, y0, x1, y1] with both corners included.
const addon = require('../addon');
const { toHex } = require('../selection/color');

function hexOf([r, g, b]) {
  return toHex(Math.round(r), Math.round(g), Math.round(b));
}

function bandOf(band) {
  const [x0, y0, x1, y1] = band.box;
  const horizontal = band.orientation === 'horizontal';
  return {
    orientation: band.orientation,
    position: horizontal ? (y0 + y1) / 2 : (x0 + x1) / 2,
    thickness: horizontal ? y1 - y0 + 1 : x1 - x0 + 1,
    box: band.box,
    color: hexOf(band.color),
    rgb: band.color,
  };
}

// The layout alone, on the JavaScript thread.
function findLayout(image) {
  return layoutOf(image, addon.chartAnalysis(image, { colors: [], jpeg: image.format === 'jpeg' }));
}

// findLayout with the analysis on the runtime's thread pool.
async function findLayoutAsync(image) {
  return (await analyseChart(image, { colors: [] })).layout;
}

// The layout and, in the same native analysis on the runtime's thread pool, the series of
// request.colors ([[r, g, b]], or every series the layout finds when left out) read under
// the selection fields of the request, and with request.legends the legend entries the
// masks made do not give; with request.oneChart no series of a figure of several panels.
// Resolves to { layout, colors, series (the masks of the colours, in order), legends:
// [{ color, legend }] }.
async function analyseChart(image, request) {
  const raw = await addon.chartAnalysisAsync(image, { ...request, jpeg: image.format === 'jpeg' });
  const { colors, series, legends } = raw;
  return { layout: layoutOf(image, raw), colors, series, legends };
}

function inkOf(ink) {
  return { color: hexOf(ink.color), rgb: ink.color, pixels: ink.pixels, grey: ink.grey };
}

// analysed: what the native analysis returned, { layout, scene }.
function layoutOf(image, analysed) {
  const raw = analysed.layout;
  const inks = raw.inks.map(inkOf);
  // The inks offered as series: `inks` themselves, or for a JPEG those of its noise model.
  const seriesInks = raw.seriesInks.map(inkOf);
  return {
    width: image.width,
    height: image.height,
    background: hexOf(raw.plotBackground),
    backgroundRgb: raw.plotBackground,
    pageBackgroundRgb: raw.background,
    plotArea: raw.plotArea,
    inner: raw.inner,
    framed: raw.framed,
    gridlines: raw.gridlines.map(bandOf),
    spines: raw.spines.map(bandOf),
    legendBox: raw.legend,
    inks,
    // The inks that are series, as the native analysis tells them from the rest.
    series: raw.series.map((index) => seriesInks[index]),
    // What a series is read against, as the native series analysis takes it.
    scene: analysed.scene,
    // The frame, ticks and label boxes the axes are read from, as the native layer gives them.
    axes: raw.axes,
    // A figure's panels in reading order ({ box, plotArea, label }), none for one chart.
    panels: raw.panels,
  };
}

module.exports = { analyseChart, findLayout, findLayoutAsync, hexOf };
