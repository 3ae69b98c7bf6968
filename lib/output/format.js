'use strict';

// Text forms of a point list (lib/shared/points-text.js, which the page uses too): csv and
// tsv with an "x,y" header line (and a label column when the points carry categories), or
// json as {"points":[{"x":..,"y":..}]}; the same points always give the same text.
const { formatPoints, labelText } = require('../shared/points-text');

const formats = Object.freeze(['csv', 'json', 'tsv']);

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
