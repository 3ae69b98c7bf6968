'use strict';

// A chart turned on the page (a scan or photo squared up by eye, a degree or two off) read
// upright: the image turned back onto a canvas that holds all of it, the chart read there
// as any other, and what was found moved back into the image's own pixels. Each axis
// maps the upright frame one axis at a time, so in the image's pixels the calibration is
// an affine map: each value depends on both pixel coordinates.
const addon = require('../addon');
const { affineCalibration, affineMap } = require('../shared/affine-calibration');
const { axisMapping } = require('../shared/axis-mapping');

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
    // The source column and row of upright pixel (u, v): an axis read upright is
    // measured along its spine.
    sourceAlongRow: (u, v) => sx + (u - ux) * c + (v - uy) * s,
    sourceAlongColumn: (u, v) => sy - (u - ux) * s + (v - uy) * c,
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

// Two-point axes given keep their meaning, pixel coordinates of the image mapped one axis
// at a time: they are applied to the points once back in the image's pixels, so the
// upright reading leaves those axes in pixels. A calibration by points is moved upright.
function intoUpright(frame, checked) {
  const { selection } = checked;
  return {
    ...checked,
    selection: {
      ...selection,
      region: movedRect(frame.toUpright, selection.region),
      exclude: selection.exclude.map((r) => movedRect(frame.toUpright, r)),
      include: (selection.include ?? []).map((r) => movedRect(frame.toUpright, r)),
    },
    axes: {
      x: null,
      y: null,
      affine: turnedAffine(checked.axes.affine, frame.toUpright, frame.toSource),
    },
  };
}

// A checked affine calibration ({ points, coefficients, ... }) in another frame of the
// same image: its points moved by `move`, its coefficients composed with `moveBack` (the
// inverse of move, itself affine) so that every pixel keeps its values. Turning keeps
// distances, so the offsets hold.
function turnedAffine(affine, move, moveBack) {
  if (!affine) return affine;
  const o = moveBack(0, 0);
  const ex = moveBack(1, 0);
  const ey = moveBack(0, 1);
  const composed = ([a, b, c]) => [
    a * (ex[0] - o[0]) + b * (ex[1] - o[1]),
    a * (ey[0] - o[0]) + b * (ey[1] - o[1]),
    a * o[0] + b * o[1] + c,
  ];
  const points = affine.points.map((p) => {
    const [px, py] = move(p.px, p.py);
    return { ...p, px, py };
  });
  const { x, y } = affine.coefficients;
  return { ...affine, points, coefficients: { x: composed(x), y: composed(y) } };
}

// The value of an upright axis's calibration at an upright pixel.
function valueAt(read, pixel) {
  const t = (v) => (read.scale === 'log' ? Math.log10(v) : v);
  const [[p1, v1], [p2, v2]] = read.calibration;
  const u = t(v1) + ((pixel - p1) * (t(v2) - t(v1))) / (p2 - p1);
  return read.scale === 'log' ? 10 ** u : u;
}

// Two calibrated upright axes as a calibration by points of the image, the form a person
// gives for a turned scan: their four reference ticks, each where its spine holds it, with
// both values there, fitted as the points given by hand are. Null unless both axes are
// calibrated.
function affineOfAxes(frame, calibration, spines) {
  const { x, y } = calibration;
  if (!x.calibration || !y.calibration) return null;
  const upright = [
    ...x.calibration.map(([u]) => [u, spines.row]),
    ...y.calibration.map(([v]) => [spines.column, v]),
  ];
  const points = upright.map(([u, v]) => {
    const [px, py] = frame.toSource(u, v);
    return { px, py, x: valueAt(x, u), y: valueAt(y, v) };
  });
  const log = { x: x.scale === 'log', y: y.scale === 'log' };
  const marks = points.map((p) => ({ at: [p.px, p.py], value: [p.x, p.y] }));
  const fit = affineCalibration(marks, log);
  if (!fit) return null;
  const { coefficients, offsets } = fit;
  return { points, logX: log.x, logY: log.y, coefficients, offsets };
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
  const affine = affineOfAxes(
    frame,
    { x: confidentOnly(axes.x), y: confidentOnly(axes.y) },
    spines,
  );
  return {
    ...axes,
    x: sourceAxis(axes.x, along.x, along.xSpine),
    y: sourceAxis(axes.y, along.y, along.ySpine),
    skewDegrees: frame.degrees,
    ...(affine ? { affine } : {}),
  };
}

// A given two-point axis as the calibration reports it.
const givenAxis = (axis) => ({
  source: 'given',
  scale: axis.log ? 'log' : 'linear',
  calibration: axis.pairs,
});

// A result's calibration in the image's pixels: the axes read, along the spines they were
// measured on, and the two-point axes given, as given; the turn; and the map of two axes
// read as a calibration by points (calibrationPoints, the form to give again). A
// calibration by points given is moved back.
function sourceCalibration(frame, calibration, spines, givenAxes) {
  const along = alongSpines(frame, spines);
  const back = (pairs, at) => pairs && pairs.map(([p, v]) => [at(p), v]);
  const given = turnedAffine(calibration.affine, frame.toSource, frame.toUpright);
  const affine = given ?? affineOfAxes(frame, calibration, spines);
  const axis = (name, at, atSpine) =>
    givenAxes[name] ? givenAxis(givenAxes[name]) : sourceAxis(calibration[name], at, atSpine);
  const pairs = (name, key, at) =>
    givenAxes[name] ? givenAxes[name].pairs : affine ? null : back(calibration[key], at);
  return {
    ...calibration,
    xAxis: pairs('x', 'xAxis', along.x),
    yAxis: pairs('y', 'yAxis', along.y),
    ...(givenAxes.x ? { logX: givenAxes.x.log } : {}),
    ...(givenAxes.y ? { logY: givenAxes.y.log } : {}),
    x: axis('x', along.x, along.xSpine),
    y: axis('y', along.y, along.ySpine),
    skewDegrees: frame.degrees,
    ...(affine ? { calibrationPoints: affine.points, affine } : {}),
  };
}

// The points of one series back in the image's pixels; a coordinate of an axis given is
// the given axis's value of the image's pixel (both, under a calibration by points
// given), one left in pixels the image's pixel.
function sourcePoints(frame, points, calibration, givenAxes) {
  const n = points.pixelX.length;
  const pixelX = new Float64Array(n);
  const pixelY = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    [pixelX[i], pixelY[i]] = frame.toSource(points.pixelX[i], points.pixelY[i]);
  }
  const pixels = { x: pixelX, y: pixelY };
  if (givenAxes.affine)
    return { ...points, ...affineValuesOf(givenAxes.affine, pixels), pixelX, pixelY };
  const inPixels = (axis) => !calibration || calibration[axis]?.source === 'none';
  const value = (axis) => {
    const given = givenAxes[axis];
    if (given) return Float64Array.from(pixels[axis], axisMapping(given.pairs, given.log));
    return inPixels(axis) ? pixels[axis].slice() : points[axis];
  };
  return { ...points, x: value('x'), y: value('y'), pixelX, pixelY };
}

// The values under a checked calibration by points of pixels { x, y } of the image.
function affineValuesOf(affine, pixels) {
  const map = affineMap(affine.coefficients, { x: affine.logX, y: affine.logY });
  return {
    x: pixels.x.map((px, i) => map.x(px, pixels.y[i])),
    y: pixels.x.map((px, i) => map.y(px, pixels.y[i])),
  };
}

// digitizeFigure(image, checked, session) reads the upright chart; the result is in the
// image's pixels, with the chart's turn and the map of its axes in the calibration.
async function digitizeUpright(view, checked, digitizeFigure, session) {
  const layout = await session.prepareLayout();
  const spines = spinesOf(layout);
  const givenAxes = { x: checked.axes.x, y: checked.axes.y, affine: checked.axes.affine };
  const result = await digitizeFigure(view.image, intoUpright(view.frame, checked), session);
  const calibration =
    result.calibration && sourceCalibration(view.frame, result.calibration, spines, givenAxes);
  // Both axes read map the image's pixels through their affine map, so that its points,
  // given back as calibrationPoints, give the same numbers.
  const mapped = { ...givenAxes, affine: checked.axes.affine ?? calibration?.affine ?? null };
  const moved = (points) => sourcePoints(view.frame, points, result.calibration, mapped);
  const out = result.series ? { ...result, series: result.series.map(moved) } : moved(result);
  return {
    ...out,
    ...(out.panels ? { panels: out.panels.map((p) => sourcePanel(view.frame, p, givenAxes)) } : {}),
    calibration,
    width: view.source.width,
    height: view.source.height,
    warnings: [...(out.warnings ?? []), turnedWarning(view.frame.degrees, givenAxes)],
  };
}

// One panel of a turned figure, as a figure lists them, back in the image's pixels: its
// boxes, its points (where it holds them) and its calibration, measured along its own
// spines.
function sourcePanel(frame, panel, givenAxes) {
  const [x0, y0, x1, y1] = panel.plotArea;
  const spines = { row: y1, column: x0, middle: [(x0 + x1) / 2, (y0 + y1) / 2] };
  const points = panel.pixelX ? sourcePoints(frame, panel, panel.calibration, givenAxes) : panel;
  return {
    ...points,
    box: movedRect(frame.toSource, panel.box),
    plotArea: movedRect(frame.toSource, panel.plotArea),
    calibration:
      panel.calibration && sourceCalibration(frame, panel.calibration, spines, givenAxes),
  };
}

// What a turned chart means for its numbers, in a line.
function turnedWarning(degrees, givenAxes) {
  const turn = `the chart is turned ${degrees.toFixed(2)}° and was read upright`;
  if (!givenAxes.x && !givenAxes.y) return turn;
  const which =
    givenAxes.x && givenAxes.y ? 'xAxis and yAxis map' : givenAxes.x ? 'xAxis maps' : 'yAxis maps';
  return `${turn}; the given ${which} each pixel coordinate alone: calibrationPoints (three or more points of known value) calibrate a turned chart`;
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

module.exports = {
  uprightView,
  uprightFrame,
  intoUpright,
  digitizeUpright,
  sourceReading,
  sourceAnalysis,
};
