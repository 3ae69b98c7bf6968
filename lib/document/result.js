'use strict';

// A vector figure's reading in the shape digitize returns: every series with its data
// values and its page positions (points, y downward), the calibration of the first
// panel's axes, and every panel when the figure has several.
const { DocumentError, codes } = require('./errors');
const { parseColor } = require('../selection/color');

const kindWords = {
  markers: 'markers at the centres of their shapes',
  line: 'line vertices as drawn',
  bars: 'bar ends (the far side from the base)',
  'box plot': 'boxes at their medians, each a body with its median and whiskers',
};

const evidenceKeys = [
  'lower',
  'upper',
  'left',
  'right',
  'pixelLower',
  'pixelUpper',
  'pixelLeft',
  'pixelRight',
];

// The error bar ends as typed arrays, and what the evidence says of the series.
function evidenceOf(s) {
  const out = {};
  for (const key of evidenceKeys) if (s[key]) out[key] = Float64Array.from(s[key]);
  if (s.boxes)
    Object.assign(out, {
      boxes: s.boxes,
      pixelBoxes: s.pixelBoxes,
      boxOrientation: s.boxOrientation,
    });
  const whiskered = (s.lower ?? s.left ?? []).length;
  const counted = (key) => (s[key] ?? []).filter(Number.isFinite).length;
  const ends = counted('lower') + counted('upper') + counted('left') + counted('right');
  const reasons = whiskered
    ? [`error bars: ${ends} whisker ends drawn through the marks' centres`]
    : [];
  return { fields: out, kind: s.boxes ? 'box plot' : whiskered ? 'error bars' : s.kind, reasons };
}

// What a line read from a file that leaves out collinear vertices holds.
function collinearReasons(s, dropsCollinear) {
  if (!dropsCollinear || s.kind !== 'line') return [];
  const reasons = [];
  if (s.restored > 0)
    reasons.push(
      `${s.restored} vertices between collinear segments put back where the line's markers stand`,
    );
  if (!s.marked) reasons.push(collinearNote);
  return reasons;
}

const collinearNote =
  'the file was written by cairo, which leaves out a vertex between two collinear segments: a data point on a straight run between its neighbours is not in the file, nor in the line read';

function seriesOf(s, panelIndex, dropsCollinear) {
  const evidence = evidenceOf(s);
  return {
    color: s.color,
    name: s.name,
    kind: s.kind,
    panel: panelIndex,
    x: Float64Array.from(s.x),
    y: Float64Array.from(s.y),
    pixelX: Float64Array.from(s.pixelX),
    pixelY: Float64Array.from(s.pixelY),
    selected: s.x.length,
    // Read from the drawing: no mode traced pixels, so no size or fraction applies.
    settings: {
      mode: 'vector',
      size: null,
      fraction: null,
      kind: evidence.kind,
      reasons: [
        `read from the drawing: ${s.x.length} ${kindWords[s.kind]}`,
        ...evidence.reasons,
        ...collinearReasons(s, dropsCollinear),
      ],
    },
    ...evidence.fields,
  };
}

const unread = {
  source: 'none',
  scale: null,
  calibration: null,
  reason: "no axes were read from the figure's drawing",
};

// A panel's axes ({ x, y } read from the text, or none) as the calibration digitize
// returns: with the option form (xAxis, logX, ...) beside them, in page points.
function calibrationOf(axes) {
  const { x, y } = axes ?? { x: unread, y: unread };
  return {
    xAxis: x.calibration,
    yAxis: y.calibration,
    logX: x.scale === 'log',
    logY: y.scale === 'log',
    x,
    y,
  };
}

// format: the document's, 'pdf' or 'svg'.
function vectorResult(chart, pageSize, format) {
  const panels = chart.panels.map((p, i) => ({
    panel: i,
    box: p.box,
    axes: p.axes,
    legend: p.legend,
  }));
  const series = chart.panels.flatMap((p, i) =>
    p.series.map((s) => seriesOf(s, i, chart.dropsCollinear)),
  );
  const unproven = series.some((s) => s.settings.reasons.includes(collinearNote));
  const first = chart.panels[0];
  return {
    series,
    width: pageSize[0],
    height: pageSize[1],
    format,
    calibration: calibrationOf(first?.axes),
    panels,
    warnings: series.length
      ? unproven
        ? [collinearNote]
        : []
      : ["no series was found in the figure's drawing"],
  };
}

// The series nearest a colour, as its own result; none within the reach of a colour
// a person reads off a chart (a distance of 80 in 8-bit RGB) is an error.
const colourReach = 80;

function distance(a, b) {
  const p = parseColor(a);
  const q = parseColor(b);
  return Math.hypot(p.r - q.r, p.g - q.g, p.b - q.b);
}

function pickSeries(result, color) {
  const ranked = result.series
    .map((s) => ({ s, d: distance(s.color, color) }))
    .sort((a, b) => a.d - b.d);
  if (!ranked.length || ranked[0].d > colourReach) {
    const have = result.series.map((s) => s.color).join(', ') || 'none';
    throw new DocumentError(
      codes.DOCUMENT_FIGURE,
      `no series of colour ${color} in the figure (its series: ${have})`,
      { option: 'color' },
    );
  }
  const picked = { ...result, ...ranked[0].s };
  delete picked.series;
  return picked;
}

module.exports = { vectorResult, pickSeries, calibrationOf };
