'use strict';

// Text forms of a document's figures for the command: csv and tsv with one row a point
// (page, figure, panel, series name or colour, kind, x, y, then the whisker ends and the
// box numbers where any series has them: a box plot's row is one box, its point the
// position and median), json with one record a figure (boxes beside the points);
// a text listing of the pages and figures for analyze; one line per axis saying how
// each figure was calibrated.
const { labelText } = require('../output/format');
const { evidenceColumns } = require('../shared/points-text');

// The box numbers beside a box's point (its position and median).
const boxColumns = ['min', 'q1', 'q3', 'max', 'mean'];

function number(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

// The series of a result: a document figure's, an automatic image result's, or one.
function seriesOf(result) {
  const list = result.series ?? [result];
  return list.map((s) => ({
    panel: s.panel ?? 0,
    name: s.name ?? s.color ?? null,
    color: s.color ?? null,
    kind: s.kind ?? s.settings?.mode ?? null,
    x: s.x,
    y: s.y,
    ...Object.fromEntries(evidenceColumns.filter((key) => s[key]).map((key) => [key, s[key]])),
    ...(s.boxes ? { boxes: s.boxes } : {}),
  }));
}

const jsonNumber = (v) => (Number.isFinite(v) ? Number(number(v)) : null);

// A point's whisker ends (null where none is drawn).
function jsonPoint(s, i) {
  const point = { x: jsonNumber(s.x[i]), y: jsonNumber(s.y[i]) };
  for (const key of evidenceColumns) if (s[key]) point[key] = jsonNumber(s[key][i]);
  return point;
}

function jsonBox(box) {
  return Object.fromEntries(
    Object.entries(box).map(([k, v]) => [k, Array.isArray(v) ? v.map(jsonNumber) : jsonNumber(v)]),
  );
}

// The cells after x and y: each column some series of the table has, empty where this
// series has none.
function extraCells(s, i, columns) {
  return columns.map((key) => {
    if (boxColumns.includes(key)) return s.boxes ? number(s.boxes[i][key]) : '';
    return s[key] ? number(s[key][i]) : '';
  });
}

function formatFigures(figures, format) {
  const done = figures.filter((f) => f.result);
  if (format === 'json') {
    const records = done.map(({ page, figure, result }) => ({
      page,
      figure,
      label: result.document.label,
      caption: result.document.caption,
      kind: result.document.kind,
      exact: result.document.exact,
      series: seriesOf(result).map((s) => ({
        panel: s.panel,
        series: s.name,
        color: s.color,
        kind: s.kind,
        points: Array.from(s.x, (_, i) => jsonPoint(s, i)),
        ...(s.boxes ? { boxes: s.boxes.map(jsonBox) } : {}),
      })),
    }));
    return `${JSON.stringify({ figures: records })}\n`;
  }
  const separator = format === 'tsv' ? '\t' : ',';
  const all = done.flatMap((f) => seriesOf(f.result));
  const columns = [
    ...evidenceColumns.filter((key) => all.some((s) => s[key])),
    ...(all.some((s) => s.boxes) ? boxColumns : []),
  ];
  const rows = [
    ['page', 'figure', 'panel', 'series', 'kind', 'x', 'y', ...columns].join(separator),
  ];
  for (const { page, figure, result } of done) {
    for (const s of seriesOf(result)) {
      const name = labelText(s.name ?? '', separator);
      for (let i = 0; i < s.x.length; i++) {
        rows.push(
          [
            page,
            figure,
            s.panel,
            name,
            s.kind ?? '',
            number(s.x[i]),
            number(s.y[i]),
            ...extraCells(s, i, columns),
          ].join(separator),
        );
      }
    }
  }
  return `${rows.join('\n')}\n`;
}

function digits(v) {
  return String(Number(v.toPrecision(10)));
}

function describeAxis(name, axis) {
  if (!axis) return `${name}: not calibrated`;
  if (axis.source !== 'text') return null;
  const [[p0, v0], [p1, v1]] = axis.calibration;
  return `${name}: ${axis.scale} from ${axis.labels.length} tick labels in the text (exact), ${digits(v0)} at ${p0.toFixed(3)} pt ... ${digits(v1)} at ${p1.toFixed(3)} pt`;
}

// The calibration lines of each vector figure ("page 4, figure 2: x: ...").
function calibrationLines(figures) {
  const lines = [];
  for (const { page, figure, result } of figures) {
    if (!result || !result.calibration) continue;
    for (const name of ['x', 'y']) {
      const line = describeAxis(name, result.calibration[name]);
      if (line) lines.push(`page ${page}, figure ${figure}: ${line}`);
    }
  }
  return lines;
}

function boxText(b) {
  return `${b[0].toFixed(1)},${b[1].toFixed(1)} to ${b[2].toFixed(1)},${b[3].toFixed(1)} pt`;
}

function figureText(f) {
  const what =
    f.kind === 'vector'
      ? f.exact
        ? `vector, read exactly, ${f.panels} panel${f.panels === 1 ? '' : 's'}`
        : `vector, not readable (${f.reason})`
      : `raster ${f.image.width} x ${f.image.height} pixels${f.scanned ? ', a scanned page' : ''}`;
  const caption = f.caption ? `\n              ${f.caption}` : '';
  return `  figure ${f.figure}  ${what}, ${boxText(f.box)}${caption}`;
}

function listingText(listing) {
  const count = listing.pages.reduce((n, p) => n + p.figures.length, 0);
  const lines = [
    `document    ${listing.format.toUpperCase()}, ${listing.pageCount} page${listing.pageCount === 1 ? '' : 's'}, ${count} figure${count === 1 ? '' : 's'}`,
  ];
  for (const p of listing.pages) {
    if (!p.figures.length) continue;
    lines.push(`page ${p.number}      ${p.width.toFixed(0)} x ${p.height.toFixed(0)} pt`);
    for (const f of p.figures) lines.push(figureText(f));
  }
  return `${lines.join('\n')}\n`;
}

module.exports = { formatFigures, calibrationLines, listingText };
