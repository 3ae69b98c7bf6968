'use strict';

// A chart turned on the page (a scan or photo squared up by eye, a degree or two off) read
// upright: the image turned back onto a canvas that holds all of it, the chart read there
// as any other, and what was found moved back into the image's own pixels. Each axis
// maps the upright frame one axis at a time, so in the image's pixels the calibration is
// an affine map: each value depends on both pixel coordinates.
const addon = require('../addon');

const radians = (degrees) => (degrees * Math.PI) / 180;

// The view of an image turned by `degrees` (counter-clockwise as seen), as the native
// layer turns it upright: toSource and toUpright move a pixel between the two frames.
function uprightFrame(source, upright, degrees) {
  const a = radians(degrees);
  const c = Math.cos(a);
  const s = Math.sin(a);
  const sx = source.width / 2 - 0.5;
  const sy = source.height / 2 - 0.5;
  const ux = upright.width / 2 - 0.5;
  const uy = upright.height / 2 - 0.5;
  return {
    degrees,
    toSource: (u, v) => [sx + (u - ux) * c + (v - uy) * s, sy - (u - ux) * s + (v - uy) * c],
    toUpright: (x, y) => [ux + (x - sx) * c - (y - sy) * s, uy + (x - sx) * s + (y - sy) * c],
    // The source column where the upright row v crosses upright column u, and the
    // upright column of the row v that lies under source column x: an x axis's pixels
    // are measured along its spine.
    sourceAlongRow: (u, v) => sx + (u - ux) * c + (v - uy) * s,
    uprightAlongRow: (x, v) => ux + (x - sx - (v - uy) * s) / c,
    sourceAlongColumn: (u, v) => sy - (u - ux) * s + (v - uy) * c,
    uprightAlongColumn: (y, u) => uy + (y - sy + (u - ux) * s) / c,
  };
}

// Resolves to { image, frame } for a turned image, or null for one that is upright (the
// skew finder's own rule: its lines drift by less than a pixel).
async function uprightView(image) {
  const { degrees, page } = await addon.frameSkewAsync(image);
  if (degrees === 0) return null;
  const turned = await addon.uprightImageAsync(image, { degrees, background: page });
  const upright = { ...turned, format: image.format };
  const source = { width: image.width, height: image.height };
  return { image: upright, source, frame: uprightFrame(image, upright, degrees) };
}

// A rectangle [x0, y0, x1, y1] moved by `move` (toUpright, toSource) as the rectangle
// that holds it.
function movedRect(move, rect) {
  if (!rect) return rect;
  const [x0, y0, x1, y1] = rect;
  const corners = [
    [x0, y0],
    [x1, y0],
    [x0, y1],
    [x1, y1],
  ].map(([x, y]) => move(x, y));
  const us = corners.map((p) => p[0]);
  const vs = corners.map((p) => p[1]);
  return [Math.min(...us), Math.min(...vs), Math.max(...us), Math.max(...vs)];
}

// The plot frame's spines in the upright image: the x axis is measured along the bottom
// one, the y axis along the left one.
function spinesOf(layout) {
  const { frame } = layout.axes;
  const box = layout.plotArea;
  const found = frame.x1 >= frame.x0 && frame.y1 >= frame.y0;
  const middle = [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2];
  return found
    ? { row: frame.y1, column: frame.x0, middle }
    : { row: box[3], column: box[0], middle };
}

// Given axes name the image's pixels of their ticks, which on a turned chart lie along
// its spines: each pair moves to the upright pixel of the same place on the spine.
function uprightAxes(frame, axes, spines) {
  const move = (axis, along) =>
    axis && { ...axis, pairs: axis.pairs.map(([p, v]) => [along(p), v]) };
  return {
    ...axes,
    x: move(axes.x, (p) => frame.uprightAlongRow(p, spines.row)),
    y: move(axes.y, (p) => frame.uprightAlongColumn(p, spines.column)),
  };
}

function intoUpright(frame, checked, spines) {
  const { selection } = checked;
  return {
    ...checked,
    selection: {
      ...selection,
      region: movedRect(frame.toUpright, selection.region),
      exclude: selection.exclude.map((r) => movedRect(frame.toUpright, r)),
      include: (selection.include ?? []).map((r) => movedRect(frame.toUpright, r)),
    },
    axes: uprightAxes(frame, checked.axes, spines),
  };
}

// An upright axis's map as t = offset + slope * pixel, t the value or its log10.
function axisLine(read) {
  const t = (v) => (read.scale === 'log' ? Math.log10(v) : v);
  const [[p1, v1], [p2, v2]] = read.calibration;
  const slope = (t(v2) - t(v1)) / (p2 - p1);
  return { slope, offset: t(v1) - slope * p1 };
}

// The map from the image's pixels to the data values of two calibrated upright axes: x
// (or log10 x) = a px + b py + c and y likewise, each value depending on both pixel
// coordinates; null unless both axes are calibrated.
function affineOfAxes(frame, calibration) {
  const { x, y } = calibration;
  if (!x.calibration || !y.calibration) return null;
  const lx = axisLine(x);
  const ly = axisLine(y);
  // u and v, the upright pixel, are affine in the image's pixel (uprightFrame).
  const [u0, v0] = frame.toUpright(0, 0);
  const [u1, v1] = frame.toUpright(1, 0);
  const [u2, v2] = frame.toUpright(0, 1);
  const row = (line, at0, at1, at2) => [
    line.slope * (at1 - at0),
    line.slope * (at2 - at0),
    line.offset + line.slope * at0,
  ];
  return {
    logX: x.scale === 'log',
    logY: y.scale === 'log',
    coefficients: { x: row(lx, u0, u1, u2), y: row(ly, v0, v1, v2) },
  };
}

// Where an upright axis's pixels lie in the image: along the spine it was measured on
// (the bottom one for x, the left one for y), and its spine where it crosses the plot's
// middle.
function alongSpines(frame, spines) {
  return {
    x: (p) => frame.sourceAlongRow(p, spines.row),
    y: (p) => frame.sourceAlongColumn(spines.column, p),
    xSpine: (v) => frame.sourceAlongColumn(spines.middle[0], v),
    ySpine: (u) => frame.sourceAlongRow(u, spines.middle[1]),
  };
}

// One axis as read (readAxes, analyze) or reported (a calibration's x or y) back in the
// image's pixels: its pairs, estimate, ticks and spine.
function sourceAxis(read, along, alongSpine) {
  if (!read) return read;
  const pairs = (list) => list && list.map(([p, v]) => [along(p), v]);
  return {
    ...read,
    calibration: pairs(read.calibration),
    ...(read.estimate ? { estimate: pairs(read.estimate) } : {}),
    ...(typeof read.spine === 'number' ? { spine: alongSpine(read.spine) } : {}),
    ticks: read.ticks && read.ticks.map((tick) => ({ ...tick, pixel: along(tick.pixel) })),
  };
}

const confidentOnly = (read) =>
  read && read.calibration && read.confident !== false ? read : { calibration: null };

// Both axes of a reading ({ x, y } as readAxes gives them) in the image's pixels, with
// the chart's turn and, when both are calibrated, their affine map.
function sourceAxes(frame, axes, spines) {
  const along = alongSpines(frame, spines);
  const affine = affineOfAxes(frame, { x: confidentOnly(axes.x), y: confidentOnly(axes.y) });
  return {
    ...axes,
    x: sourceAxis(axes.x, along.x, along.xSpine),
    y: sourceAxis(axes.y, along.y, along.ySpine),
    skewDegrees: frame.degrees,
    ...(affine ? { affine } : {}),
  };
}

// A result's calibration in the image's pixels: the option form (xAxis, yAxis) and what
// was read, the turn and the affine map.
function sourceCalibration(frame, calibration, spines) {
  const along = alongSpines(frame, spines);
  const back = (pairs, at) => pairs && pairs.map(([p, v]) => [at(p), v]);
  const affine = affineOfAxes(frame, calibration);
  return {
    ...calibration,
    xAxis: back(calibration.xAxis, along.x),
    yAxis: back(calibration.yAxis, along.y),
    x: sourceAxis(calibration.x, along.x, along.xSpine),
    y: sourceAxis(calibration.y, along.y, along.ySpine),
    skewDegrees: frame.degrees,
    ...(affine ? { affine } : {}),
  };
}

// The points of one series back in the image's pixels; a coordinate left in pixels (no
// calibration of its axis) is the image's pixel too.
function sourcePoints(frame, points, calibration) {
  const n = points.pixelX.length;
  const pixelX = new Float64Array(n);
  const pixelY = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    [pixelX[i], pixelY[i]] = frame.toSource(points.pixelX[i], points.pixelY[i]);
  }
  const inPixels = (axis) =>
    !calibration || !calibration[axis] || calibration[axis].source === 'none';
  return {
    ...points,
    x: inPixels('x') ? pixelX.slice() : points.x,
    y: inPixels('y') ? pixelY.slice() : points.y,
    pixelX,
    pixelY,
  };
}

// digitizeFigure(image, checked, session) reads the upright chart; the result is in the
// image's pixels, with the chart's skew and the affine map of its axes in the
// calibration.
async function digitizeUpright(view, checked, digitizeFigure, session) {
  const layout = await session.prepareLayout();
  const spines = spinesOf(layout);
  const result = await digitizeFigure(
    view.image,
    intoUpright(view.frame, checked, spines),
    session,
  );
  const calibration =
    result.calibration && sourceCalibration(view.frame, result.calibration, spines);
  const moved = (points) => sourcePoints(view.frame, points, result.calibration);
  const out = result.series ? { ...result, series: result.series.map(moved) } : moved(result);
  const turned = `the chart is turned ${view.frame.degrees.toFixed(2)}°: read upright, its pixels given in the image's own`;
  return {
    ...out,
    calibration,
    width: view.source.width,
    height: view.source.height,
    warnings: [...(out.warnings ?? []), turned],
  };
}

// readAxes' reading of the upright image ({ x, y, frame }) in the image's pixels.
function sourceReading(view, read, layout) {
  const { x0, y0, x1, y1 } = read.frame;
  const [fx0, fy0, fx1, fy1] = movedRect(view.frame.toSource, [x0, y0, x1, y1]);
  const frame = { x0: fx0, y0: fy0, x1: fx1, y1: fy1 };
  return { ...sourceAxes(view.frame, read, spinesOf(layout)), frame };
}

// analyze's answer for the upright image in the image's pixels: boxes as the boxes that
// hold them, gridlines where they cross the plot's middle, the axes as readAxes gives
// them, and the chart's turn.
function sourceAnalysis(view, analysis, layout) {
  const { frame } = view;
  const spines = spinesOf(layout);
  const rect = (r) => movedRect(frame.toSource, r);
  const point = (p) => p && frame.toSource(...p);
  const entry = (e) => e && { ...e, swatch: rect(e.swatch), label: point(e.label) };
  const gridline = (g) => ({
    ...g,
    position:
      g.orientation === 'horizontal'
        ? frame.sourceAlongColumn(spines.middle[0], g.position)
        : frame.sourceAlongRow(g.position, spines.middle[1]),
  });
  return {
    ...analysis,
    width: view.source.width,
    height: view.source.height,
    skewDegrees: frame.degrees,
    plotArea: rect(analysis.plotArea),
    gridlines: analysis.gridlines.map(gridline),
    legend: analysis.legend && {
      ...analysis.legend,
      box: rect(analysis.legend.box),
      entries: analysis.legend.entries.map(entry),
    },
    series: analysis.series.map((s) => ({ ...s, legend: entry(s.legend) })),
    panels: analysis.panels.map((p) => ({ ...p, box: rect(p.box), plotArea: rect(p.plotArea) })),
    axes: analysis.axes && sourceAxes(frame, analysis.axes, spines),
  };
}

module.exports = { uprightView, uprightFrame, digitizeUpright, sourceReading, sourceAnalysis };
