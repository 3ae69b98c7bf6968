'use strict';

// Text forms of a point list: csv and tsv with an "x,y" header line (and a label column
// when the points carry categories), or json as {"points":[{"x":..,"y":..}]}. Numbers are printed with at most 12 significant digits,
// far below pixel precision, which drops the last-digit noise of the axis mapping; the
// same points always give the same text. json has no NaN, so such a value becomes null.
const formats = Object.freeze(['csv', 'json', 'tsv']);

function number(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

function jsonNumber(value) {
  return Number.isFinite(value) ? number(value) : 'null';
}

// A label (the category of a point on a categorical axis) is quoted in csv where it must be,
// and in tsv has its tabs and line breaks turned to spaces.
function labelText(label, separator) {
  if (separator === '\t') return label.replace(/[\t\r\n]/g, ' ');
  return /[",\r\n]/.test(label) ? `"${label.replace(/"/g, '""')}"` : label;
}

function formatPoints(points, format = 'csv') {
  const { x, y, label } = points;
  if (format === 'json') {
    const labelled = (i) => (label ? `,"label":${JSON.stringify(label[i])}` : '');
    const items = Array.from(
      x,
      (v, i) => `{"x":${jsonNumber(v)},"y":${jsonNumber(y[i])}${labelled(i)}}`,
    );
    return `{"points":[${items.join(',')}]}\n`;
  }
  const separator = format === 'tsv' ? '\t' : ',';
  const tail = (i) => (label ? separator + labelText(label[i], separator) : '');
  const lines = Array.from(x, (v, i) => `${number(v)}${separator}${number(y[i])}${tail(i)}`);
  const header = `x${separator}y${label ? `${separator}label` : ''}`;
  return [header, ...lines].join('\n') + '\n';
}

// Reads back what formatPoints wrote (csv or tsv), for checks and scripts.
function parsePoints(text) {
  const rows = text
    .trim()
    .split('\n')
    .slice(1)
    .map((line) => line.split(/[,\t]/).map(Number));
  return { x: rows.map((row) => row[0]), y: rows.map((row) => row[1]) };
}

module.exports = { formats, formatPoints, parsePoints, labelText };
