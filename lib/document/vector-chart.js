'use strict';

// A vector chart read from its drawing: the panels (axes from the tick marks and the
// numeric labels of the text layer), the legend entries, and per panel every series
// as data values, exact to what the file holds: no pixels, no OCR, no colour model.
//
// In:  a drawing (pdf-drawing.js, svg-drawing.js), optionally the box of one figure.
// Out: { panels: [{ box, axes: { x, y }, legend, series: [{ name, color, kind, x, y,
//      pixelX, pixelY }], axisLabels }], words, pageLines } (pixelX, pixelY: page
//      points, y downward; axisLabels and pageLines are for finding figures).
// Cost: n log n in the drawing's paths and glyphs.
const { words: wordsOf, lines } = require('./words');
const { numericLabels } = require('./labels');
const { segments } = require('./shapes');
const { findAxes } = require('./axes');
const { findPanels } = require('./panels');
const { findLegend, unitsOf } = require('./legend');
const { panelSeries } = require('./series');

function within(box, area) {
  return (
    !area || (box[0] >= area[0] && box[1] >= area[1] && box[2] <= area[2] && box[3] <= area[3])
  );
}

function overlaps(box, area) {
  return box[0] <= area[2] && box[2] >= area[0] && box[1] <= area[3] && box[3] >= area[1];
}

// What a figure holds: the paths that reach into its box (data may run past the
// frame), the glyphs that start inside it.
function restrict(drawing, area) {
  if (!area) return drawing;
  return {
    ...drawing,
    paths: drawing.paths.filter(
      (p) =>
        overlaps(p.box, area) &&
        (p.box[2] - p.box[0]) * (p.box[3] - p.box[1]) <=
          4 * (area[2] - area[0]) * (area[3] - area[1]),
    ),
    clips: drawing.clips.filter((c) => within(c, area) || (c[0] <= area[0] && c[2] >= area[2])),
    glyphs: drawing.glyphs.filter(
      (g) => g.x >= area[0] && g.x <= area[2] && g.y >= area[1] && g.y <= area[3],
    ),
  };
}

function axisReport(axis) {
  return {
    source: 'text',
    scale: axis.scale,
    calibration: axis.calibration,
    labels: axis.labels.map((l) => l.text),
    ticks: axis.ticks.length,
    ...(axis.shared ? { shared: true } : {}),
  };
}

// The lines of text a legend of this panel may hold: inside the panel, or beside it
// within half its width (a legend set outside the plot, to its right).
function nearPanel(line, box) {
  const w = box[2] - box[0];
  return (
    line.box[0] >= box[0] &&
    line.box[2] <= box[2] + 0.5 * w &&
    line.box[1] >= box[1] - 0.1 * w &&
    line.box[3] <= box[3]
  );
}

function tickMatchers(panel) {
  return [panel.x, panel.y].map((axis) => ({
    matches: (u) => {
      const p = u.subpath.points;
      const [a, b] =
        axis.orientation === 'x'
          ? [Math.min(p[1], p[3]), Math.max(p[1], p[3])]
          : [Math.min(p[0], p[2]), Math.max(p[0], p[2])];
      return (
        Math.abs(a - axis.from) < 1e-6 * (1 + Math.abs(a)) &&
        Math.abs(b - axis.to) < 1e-6 * (1 + Math.abs(b))
      );
    },
  }));
}

const whiskerAxes = { pixelLower: 'y', pixelUpper: 'y', pixelLeft: 'x', pixelRight: 'x' };
const boxKeys = ['min', 'q1', 'median', 'q3', 'max', 'mean'];

// Error bar ends and boxes through the axis they run along (NaN stays NaN: no whisker).
function evidenceValues(s, panel) {
  const out = {};
  for (const [key, axis] of Object.entries(whiskerAxes)) {
    if (!s[key]) continue;
    const name = key.slice(5).toLowerCase();
    out[name] = s[key].map((v) => (Number.isFinite(v) ? panel[axis].toValue(v) : NaN));
    out[key] = s[key];
  }
  if (s.boxes) {
    const [along, across] = s.vertical ? [panel.y, panel.x] : [panel.x, panel.y];
    const value = (v) => (Number.isFinite(v) ? along.toValue(v) : NaN);
    out.boxOrientation = s.vertical ? 'vertical' : 'horizontal';
    out.pixelBoxes = s.boxes;
    out.boxes = s.boxes.map((b) => ({
      position: across.toValue(b.position),
      ...Object.fromEntries(boxKeys.map((k) => [k, value(b[k])])),
      outliers: b.outliers.map(value),
    }));
  }
  return out;
}

// A panel's series in page points, with the legend read beside it.
function findPanelSeries(panel, units, textLines, paths, producer) {
  const near = textLines.filter((l) => nearPanel(l, panel.box));
  const legend = findLegend(near, paths, panel.box);
  const em = Math.max(...panel.x.labels.map((l) => l.size), ...panel.y.labels.map((l) => l.size));
  const found = panelSeries(units, {
    box: panel.box,
    ticks: tickMatchers(panel),
    legendBox: legend.box,
    em,
    dropsCollinear: producer.dropsCollinear === true,
  });
  return { panel, near, legend, found };
}

// colors: the series' colours in every panel of the figure (one legend may name them all).
function readPanel({ panel, near, legend, found }, paths, colors) {
  // A legend whose samples are not the series' colours is read again among those.
  const named = legend.entries.some((e) => colors.has(e.color))
    ? legend
    : findLegend(near, paths, panel.box, colors);
  const series = found.map((s) => {
    const entry = named.entries.find((e) => e.color === s.color);
    return {
      name: entry ? entry.name : null,
      color: s.color,
      kind: s.kind,
      x: s.points.map((p) => panel.x.toValue(p[0])),
      y: s.points.map((p) => panel.y.toValue(p[1])),
      pixelX: s.points.map((p) => p[0]),
      pixelY: s.points.map((p) => p[1]),
      ...evidenceValues(s, panel),
      ...(s.restored === undefined ? {} : { restored: s.restored, marked: s.marked }),
    };
  });
  return {
    box: panel.box,
    axes: { x: axisReport(panel.x), y: axisReport(panel.y) },
    legend: named.entries,
    series,
    axisLabels: { x: panel.x.labels, y: panel.y.labels },
  };
}

// producer: { dropsCollinear } when the file's writer leaves out a vertex between two
// collinear segments (the lines then take back those their markers show).
function readVectorChart(drawing, area, producer = {}) {
  const d = restrict(drawing, area);
  const words = wordsOf(d.glyphs);
  const labels = numericLabels(words, d.paths);
  const labelWords = new Set(labels.map((l) => l.word));
  const textLines = lines(words.filter((w) => !labelWords.has(w)));
  const axes = findAxes(segments(d.paths), labels);
  const panels = findPanels(axes, d.paths, d.clips);
  const units = unitsOf(d.paths);
  return {
    panels: namedAcross(readPanels(panels, units, textLines, d.paths, producer)),
    dropsCollinear: producer.dropsCollinear === true,
    words,
    pageLines: lines(words),
  };
}

function readPanels(panels, units, textLines, paths, producer) {
  const found = panels.map((p) => findPanelSeries(p, units, textLines, paths, producer));
  const colors = new Set(found.flatMap((f) => f.found.map((s) => s.color)));
  return found.map((f) => readPanel(f, paths, colors));
}

// One legend may serve every panel of a figure (beside the last facet): a series its own
// panel does not name takes the name another panel's legend gives its colour.
function namedAcross(panels) {
  const entries = panels.flatMap((p) => p.legend);
  for (const p of panels) {
    for (const s of p.series) {
      if (s.name !== null) continue;
      const entry = entries.find((e) => e.color === s.color);
      if (entry) s.name = entry.name;
    }
  }
  return panels;
}

module.exports = { readVectorChart };
