'use strict';

// Text forms of point lists, for the command and the page alike (this folder is served to
// the page as ES modules; its files require nothing). One series: csv and tsv with an
// "x,y" header (and a label column when the points carry categories), json as
// {"points":[{"x":..,"y":..}]}. Several: a leading `series` column, json one record per
// series. Numbers are printed with at most 12 significant digits, far below pixel
// precision, which drops the last-digit noise of the axis mapping; json has no NaN, so
// such a value becomes null.
function numberText(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

function jsonNumber(value) {
  return Number.isFinite(value) ? numberText(value) : 'null';
}

// A label (the category of a point on a categorical axis) is quoted in csv where it must
// be, and in tsv has its tabs and line breaks turned to spaces.
function labelText(label, separator) {
  if (separator === '\t') return label.replace(/[\t\r\n]/g, ' ');
  return /[",\r\n]/.test(label) ? `"${label.replace(/"/g, '""')}"` : label;
}

const separatorOf = (format) => (format === 'tsv' ? '\t' : ',');

function jsonPointsText({ x, y, label }) {
  const labelled = (i) => (label ? `,"label":${JSON.stringify(label[i])}` : '');
  const items = Array.from(
    x,
    (v, i) => `{"x":${jsonNumber(v)},"y":${jsonNumber(y[i])}${labelled(i)}}`,
  );
  return `[${items.join(',')}]`;
}

// points: { x, y, label? }, lists of equal length.
function formatPoints(points, format = 'csv') {
  if (format === 'json') return `{"points":${jsonPointsText(points)}}\n`;
  const { x, y, label } = points;
  const separator = separatorOf(format);
  const tail = (i) => (label ? separator + labelText(label[i], separator) : '');
  const lines = Array.from(
    x,
    (v, i) => `${numberText(v)}${separator}${numberText(y[i])}${tail(i)}`,
  );
  const header = `x${separator}y${label ? `${separator}label` : ''}`;
  return [header, ...lines].join('\n') + '\n';
}

// list: [{ series, x, y, label? }], series being the text of the series column. In json
// each record keeps its other keys (settings, colour) before its points.
function formatSeriesList(list, format = 'csv') {
  if (format === 'json') {
    const records = list.map(({ x, y, label, ...rest }) => {
      const head = JSON.stringify(rest).slice(0, -1);
      return `${head}${head.length > 1 ? ',' : ''}"points":${jsonPointsText({ x, y, label })}}`;
    });
    return `{"series":[${records.join(',')}]}\n`;
  }
  const separator = separatorOf(format);
  const labelled = list.some((s) => s.label);
  const lines = [['series', 'x', 'y', ...(labelled ? ['label'] : [])].join(separator)];
  for (const s of list) {
    const name = labelText(String(s.series), separator);
    for (let i = 0; i < s.x.length; i++) {
      const label = labelled ? [labelText(s.label ? s.label[i] : '', separator)] : [];
      lines.push([name, numberText(s.x[i]), numberText(s.y[i]), ...label].join(separator));
    }
  }
  return `${lines.join('\n')}\n`;
}

module.exports = { numberText, labelText, formatPoints, formatSeriesList };
