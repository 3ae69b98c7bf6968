'use strict';

// Plain-text tables of the accuracy run: one row per series, one per axis, and the
// summaries under them.
const { summarize } = require('./score');

function percent(value, digits = 2) {
  return value === undefined || value === null || Number.isNaN(value)
    ? '-'
    : (100 * value).toFixed(digits);
}

function fixed(value) {
  return value === undefined || value === null || Number.isNaN(value) ? '-' : value.toFixed(2);
}

// Text columns (the first three) align left, numbers right. The last cell of a row that
// is shorter than the header, or of every row with freeLast, is free text (a reason) that
// neither is padded nor widens its column.
function layout(header, rows, { freeLast = false } = {}) {
  const isFree = (row, k) =>
    row !== header && k === row.length - 1 && (row.length < header.length || freeLast);
  const sizes = (k) =>
    [header, ...rows]
      .filter((row) => k < row.length && !isFree(row, k))
      .map((row) => String(row[k]).length);
  const widths = header.map((_, k) => Math.max(0, ...sizes(k)));
  const pad = (value, k) =>
    k < 3 ? String(value).padEnd(widths[k]) : String(value).padStart(widths[k]);
  const line = (row) =>
    row
      .map((value, k) => (isFree(row, k) ? String(value) : pad(value, k)))
      .join('  ')
      .trimEnd();
  return [line(header), widths.map((w) => '-'.repeat(w)).join('  '), ...rows.map(line)].join('\n');
}

const seriesHeader = [
  'chart',
  'kind',
  'colour',
  'found',
  'expected',
  'F1@1%',
  'F1@3%',
  'err %',
  'line %',
  'cover',
];

function seriesRow(row) {
  const head = [row.chart, row.kind, row.color];
  if (!row.score) return [...head, 'failed: ' + row.reason];
  const s = row.score;
  return [
    ...head,
    s.found,
    s.expected ?? '-',
    fixed(s.f1Tight),
    fixed(s.f1Loose),
    percent(s.meanError),
    percent(s.lineDistance),
    fixed(s.coverage),
  ];
}

function seriesTable(rows) {
  return layout(seriesHeader, rows.map(seriesRow));
}

function seriesSummary(rows) {
  const s = summarize(rows);
  const kinds = s.kinds.map((k) => `${k.kind} ${fixed(k.mean)}`).join(', ');
  const lowest = s.kinds[0];
  return [
    `mean F1@3% ${fixed(s.meanF1Loose)} (F1@1% ${fixed(s.meanF1Tight)}) over ${s.series} series, ${s.failed} failed`,
    `by kind (mean F1@3%): ${kinds}`,
    lowest
      ? `lowest kind: ${lowest.kind} ${fixed(lowest.mean)} (its lowest series ${fixed(lowest.min)})`
      : '',
  ].join('\n');
}

const axisHeader = ['chart', 'axis', 'scale', 'low end %', 'high end %', 'time s', 'result'];

function axisRow(row) {
  const state = row.reason ? `${row.state}: ${row.reason}` : row.state;
  const time = row.axis === 'x' && row.seconds !== undefined ? row.seconds.toFixed(2) : '';
  const ends = [percent(row.ends?.[0], 3), percent(row.ends?.[1], 3)];
  return [row.chart, row.axis, row.scale, ...ends, time, state];
}

function axisTable(rows) {
  if (rows.every((r) => r.state === 'not available')) {
    return 'not available: neither analyze() nor digitize() reports axes yet';
  }
  return layout(axisHeader, rows.map(axisRow), { freeLast: true });
}

function axisSummary(rows) {
  if (rows.every((r) => r.state === 'not available')) return '';
  const numeric = rows.filter((r) => r.scale !== 'category');
  const calibrated = numeric.filter((r) => r.state === 'calibrated');
  const close = calibrated.filter((r) => Math.max(...r.ends) <= 0.002);
  const wrong = numeric.filter((r) => r.wrong);
  const unsure = numeric.filter((r) => r.state === 'not confident');
  const categories = rows.filter((r) => r.scale === 'category');
  const times = rows.filter((r) => r.axis === 'x' && r.seconds !== undefined).map((r) => r.seconds);
  const meanTime = times.reduce((sum, v) => sum + v, 0) / Math.max(1, times.length);
  return [
    `numeric axes calibrated ${calibrated.length} of ${numeric.length} (${percent(calibrated.length / numeric.length, 0)} %), ` +
      `within 0.2% at both ends ${close.length}, wrong by more than 1% ${wrong.length}, ` +
      `not confident ${unsure.length}`,
    `category axes recognised ${categories.filter((r) => r.state === 'category').length} of ${categories.length}`,
    `axes time per chart: mean ${meanTime.toFixed(2)} s, max ${Math.max(0, ...times).toFixed(2)} s`,
  ].join('\n');
}

module.exports = { seriesTable, seriesSummary, axisTable, axisSummary };
