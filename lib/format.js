'use strict';

// Text forms of a point list: csv and tsv with an "x,y" header line, or json as
// {"points":[{"x":..,"y":..}]}. Numbers are printed with at most 12 significant digits,
// far below pixel precision, which drops the last-digit noise of the axis mapping; the
// same points always give the same text. json has no NaN, so such a value becomes null.
const formats = Object.freeze(['csv', 'json', 'tsv']);

function number(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

function jsonNumber(value) {
  return Number.isFinite(value) ? number(value) : 'null';
}

function formatPoints(points, format = 'csv') {
  const { x, y } = points;
  if (format === 'json') {
    const items = Array.from(x, (v, i) => `{"x":${jsonNumber(v)},"y":${jsonNumber(y[i])}}`);
    return `{"points":[${items.join(',')}]}\n`;
  }
  const separator = format === 'tsv' ? '\t' : ',';
  const lines = Array.from(x, (v, i) => `${number(v)}${separator}${number(y[i])}`);
  return [`x${separator}y`, ...lines].join('\n') + '\n';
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

module.exports = { formats, formatPoints, parsePoints };
