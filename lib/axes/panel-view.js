'use strict';

// The panels of a figure read each as a chart of its own: the image cut to the panel's box,
// the options' pixel positions (region, excluded rectangles, given axes) moved into the
// cut, and the points found moved back, so a caller works in the figure's pixels
// throughout. One panel ({ panel: N }), or every panel of a figure of several.
const { cropImage } = require('./panels');
const { optionError } = require('../options');
const { movedAffine } = require('../shared/affine-calibration');

function checkPanel(panel) {
  if (panel === undefined || panel === null) return null;
  if (typeof panel !== 'number')
    throw optionError(TypeError, 'panel', `must be a panel number; got ${typeof panel}`);
  if (!Number.isInteger(panel) || panel < 0)
    throw optionError(RangeError, 'panel', `must be a whole number of 0 or more; got ${panel}`);
  return panel;
}

// The panel's box, or the whole image for a chart of one panel (panel 0); panels: the
// layout's.
function panelBox(image, panels, panel) {
  const boxes = panels.length
    ? panels.map((p) => p.box)
    : [[0, 0, image.width - 1, image.height - 1]];
  if (panel >= boxes.length) {
    const count =
      boxes.length === 1
        ? 'is one chart: 0 only'
        : `has ${boxes.length} panels: 0 to ${boxes.length - 1}`;
    throw optionError(RangeError, 'panel', `is past the image's panels; it ${count}; got ${panel}`);
  }
  const [x0, y0, x1, y1] = boxes[panel];
  return { x0, y0, x1, y1 };
}

const movedRect = (r, dx, dy) => r && [r[0] - dx, r[1] - dy, r[2] - dx, r[3] - dy];

const movedAxis = (axis, d) => axis && { ...axis, pairs: axis.pairs.map(([p, v]) => [p - d, v]) };

function intoPanel(checked, box) {
  const { x0: dx, y0: dy } = box;
  return {
    ...checked,
    panel: null,
    selection: {
      ...checked.selection,
      region: movedRect(checked.selection.region, dx, dy),
      exclude: checked.selection.exclude.map((r) => movedRect(r, dx, dy)),
    },
    axes: {
      x: movedAxis(checked.axes.x, dx),
      y: movedAxis(checked.axes.y, dy),
      affine: movedAffine(checked.axes.affine, dx, dy),
    },
  };
}

function movedPoints(points, box) {
  const shift = (list, d) => Float64Array.from(list, (v) => v + d);
  return { ...points, pixelX: shift(points.pixelX, box.x0), pixelY: shift(points.pixelY, box.y0) };
}

// The calibration's pixels (the pairs and the ticks read) in the figure's pixels.
function movedCalibration(calibration, box) {
  if (!calibration) return calibration;
  const along = (pairs, d) => pairs && pairs.map(([p, v]) => [p + d, v]);
  const axis = (read, d) =>
    read && {
      ...read,
      calibration: along(read.calibration, d),
      ticks: read.ticks && read.ticks.map((t) => ({ ...t, pixel: t.pixel + d })),
    };
  const affine = movedAffine(calibration.affine, -box.x0, -box.y0);
  return {
    ...calibration,
    ...(affine ? { affine, calibrationPoints: affine.points } : {}),
    xAxis: along(calibration.xAxis, box.x0),
    yAxis: along(calibration.yAxis, box.y0),
    x: axis(calibration.x, box.x0),
    y: axis(calibration.y, box.y0),
  };
}

function outOfPanel(result, box, image) {
  const moved = { ...result, calibration: movedCalibration(result.calibration, box) };
  const out = moved.series
    ? { ...moved, series: moved.series.map((s) => movedPoints(s, box)) }
    : movedPoints(moved, box);
  return { ...out, width: image.width, height: image.height };
}

// digitizeChart(image, checked) reads one chart; the panel's result is in figure pixels.
async function panelResult(image, box, checked, digitizeChart) {
  const result = await digitizeChart(cropImage(image, box), intoPanel(checked, box));
  return outOfPanel(result, box, image);
}

async function digitizePanel(image, panels, checked, digitizeChart) {
  const box = panelBox(image, panels, checked.panel);
  return { ...(await panelResult(image, box, checked, digitizeChart)), panel: checked.panel };
}

const boxOf = ([x0, y0, x1, y1]) => ({ x0, y0, x1, y1 });

// Every panel of a figure of several. Without a colour: every panel's series, each with
// its panel, and the first panel's calibration, as a vector figure gives them; with one:
// the first panel's points. Either way each panel's own reading in `panels` (its box,
// plot area, calibration and warnings, and with a colour its points), and the warnings of
// all, each saying its panel.
async function digitizeEveryPanel(image, panels, checked, digitizeChart) {
  const read = [];
  for (const [panel, p] of panels.entries()) {
    const result = await panelResult(image, boxOf(p.box), checked, digitizeChart);
    read.push({ panel, box: p.box, plotArea: p.plotArea, result });
  }
  const warnings = read.flatMap(({ panel, result }) =>
    result.warnings.map((w) => `panel ${panel}: ${w}`),
  );
  const [first] = read;
  if (!first.result.series) {
    const listed = read.map(({ panel, box, plotArea, result }) => ({
      panel,
      box,
      plotArea,
      ...withoutFigureFacts(result),
    }));
    return { ...first.result, panel: 0, panels: listed, warnings };
  }
  const series = read.flatMap(({ panel, result }) => result.series.map((s) => ({ ...s, panel })));
  const listed = read.map(({ panel, box, plotArea, result }) => ({
    panel,
    box,
    plotArea,
    calibration: result.calibration,
    ...(result.selectionArea ? { selectionArea: result.selectionArea } : {}),
    warnings: result.warnings,
  }));
  return { ...first.result, series, panels: listed, warnings };
}

// A panel's own reading without the facts of the figure (its size and format).
function withoutFigureFacts({ width: _w, height: _h, format: _f, ...rest }) {
  return rest;
}

module.exports = { checkPanel, digitizePanel, digitizeEveryPanel };
