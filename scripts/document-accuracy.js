'use strict';

// Prints how exactly the vector sample suite (samples/documents/charts) is read back:
// per chart the points checked, the largest error as a share of the axis span, the
// producer's printing precision as the same share, and what is wrong, if anything.
// Run: node scripts/document-accuracy.js
const { digitize } = require('..');
const { chartFiles, checkChart, refusedAxes } = require('../test/support/document-truth');

async function main() {
  const rows = [];
  for (const chart of chartFiles()) {
    if (refusedAxes.test(chart.name)) {
      const listing = await require('..').readDocument(chart.file);
      const figure = listing.pages[0].figures[0];
      rows.push([
        chart.name,
        '-',
        '-',
        '-',
        figure && !figure.exact ? `refused: ${figure.reason}` : 'NOT REFUSED',
      ]);
      continue;
    }
    try {
      const checked = checkChart(chart, await digitize(chart.file));
      rows.push([
        chart.name,
        checked.points,
        checked.worst.toExponential(2),
        checked.allowed.toExponential(2),
        checked.problems.join('; ') || 'exact',
      ]);
    } catch (error) {
      rows.push([chart.name, '-', '-', '-', `error: ${error.message}`]);
    }
  }
  const header = ['chart', 'points', 'worst/span', 'precision/span', 'result'];
  const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
  for (const r of [header, ...rows])
    console.log(
      r.map((v, i) => (i === r.length - 1 ? String(v) : String(v).padEnd(widths[i]))).join('  '),
    );
}

main();
