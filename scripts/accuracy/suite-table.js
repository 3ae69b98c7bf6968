'use strict';

// Tables of the renderers suite: mean F1 within 3 % of the span in each setting, grouped
// by renderer, by condition and by kind; the axes as right, unconfident and confidently
// wrong; and every confidently wrong axis by name.
const { settings } = require('./suite-run');

const settingNames = { axes: 'colour+axes', colour: 'colour', nothing: 'nothing' };

function f1Of(row, setting) {
  const s = row.scores[setting];
  return s && s.score ? s.score.f1Loose : 0;
}

function mean(values) {
  return values.length ? values.reduce((a, b) => a + b, 0) / values.length : NaN;
}

function groupBy(rows, key) {
  const groups = new Map();
  for (const row of rows) {
    const k = row[key] ?? '-';
    if (!groups.has(k)) groups.set(k, []);
    groups.get(k).push(row);
  }
  return [...groups.entries()].sort(([a], [b]) => String(a).localeCompare(String(b)));
}

function pad(cells, widths) {
  return cells
    .map((c, k) => (k ? String(c).padStart(widths[k]) : String(c).padEnd(widths[k])))
    .join('  ');
}

function render(header, body) {
  const widths = header.map((_, k) =>
    Math.max(...[header, ...body].map((r) => String(r[k]).length)),
  );
  return [
    pad(header, widths),
    widths.map((w) => '-'.repeat(w)).join('  '),
    ...body.map((r) => pad(r, widths)),
  ].join('\n');
}

function f1Table(rows, key, title) {
  const header = [title, 'series', ...settings.map((s) => settingNames[s])];
  const line = (name, group) => [
    name,
    group.length,
    ...settings.map((s) => mean(group.map((r) => f1Of(r, s))).toFixed(2)),
  ];
  return render(header, [...groupBy(rows, key).map(([k, g]) => line(k, g)), line('all', rows)]);
}

function axisTable(rows) {
  const header = ['renderer', 'axes', 'right', 'unconfident', 'wrong'];
  const line = (name, group) => [
    name,
    group.length,
    ...['right', 'unconfident', 'wrong'].map((o) => group.filter((r) => r.outcome === o).length),
  ];
  return render(header, [
    ...groupBy(rows, 'renderer').map(([k, g]) => line(k, g)),
    line('all', rows),
  ]);
}

function wrongList(rows) {
  const wrong = rows.filter((r) => r.outcome === 'wrong');
  if (!wrong.length) return 'no axis confidently wrong';
  return [
    'confidently wrong:',
    ...wrong.map((r) => `  ${r.chart} ${r.axis} (${r.scale}): ${r.detail}`),
  ].join('\n');
}

function seriesRows(rows) {
  const header = ['chart', 'kind', 'colour', ...settings.map((s) => settingNames[s])];
  const cell = (row, s) => {
    const o = row.scores[s];
    return o && o.score ? o.score.f1Loose.toFixed(2) : `0 (${o ? o.reason : '-'})`.slice(0, 40);
  };
  return render(
    header,
    rows.map((r) => [r.chart, r.kind, r.color, ...settings.map((s) => cell(r, s))]),
  );
}

function axisRows(rows) {
  const header = ['chart', 'axis', 'scale', 'outcome', 'detail'];
  return render(
    header,
    rows.map((r) => [r.chart, r.axis, r.scale, r.outcome, r.detail]),
  );
}

module.exports = { f1Table, axisTable, wrongList, seriesRows, axisRows };
