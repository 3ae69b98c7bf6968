'use strict';

// Prints how often each flow crosses into the native binding for one chart: digitize of
// one colour and of every series, analyze, and the page's server over /analyze, /axes
// and two traces of one series. First the analysis crossings: chartAnalysis reads the
// whole image (the layout with the series masks, settings and legend entries), and
// analysisSeries makes a mask apart from it; then every function called: selectPixels
// a fixed-radius selection, trace the points, evidence the error bars and boxes.
// Run: node scripts/native-calls.js [IMAGE]
const fs = require('node:fs');
const path = require('node:path');
const { digitize, analyze, stopOcr } = require('..');
const { createServer } = require('../lib/serve/server');
const { nativeCalls } = require('../test/js/support/native-calls');
const { apiClient } = require('../test/js/support/api-client');

const chart =
  process.argv[2] ?? path.join(__dirname, '..', 'examples', 'charts', 'markers-line.png');

async function pageFlow() {
  const served = createServer();
  const call = apiClient(await served.listen(0));
  try {
    const sent = await call({ route: '/api/images', body: fs.readFileSync(chart) });
    const ask = (route, fields) =>
      call({ route, body: { image: sent.body.id, ...fields }, json: true });
    const { color } = (await ask('/api/analyze')).body.series[0];
    await ask('/api/axes');
    await ask('/api/trace', { color });
    await ask('/api/trace', { color, mode: 'points-fission' });
  } finally {
    await served.close();
  }
}

const flows = [
  ['digitize, colour only', () => digitize(chart, { color: '#2ca02c' })],
  ['digitize, every series', () => digitize(chart)],
  ['analyze', () => analyze(chart)],
  ['page: analyze, axes, 2 traces', pageFlow],
];

const analysisEntries = ['chartAnalysis', 'analysisSeries'];

async function main() {
  console.log(`native calls for ${path.basename(chart)}`);
  for (const [label, run] of flows) {
    const calls = await nativeCalls(run);
    const analysis = analysisEntries.map((name) => `${name} ${calls[name] ?? 0}`);
    const text = Object.entries(calls).map(([name, count]) => `${name} ${count}`);
    console.log(`${label.padEnd(32)} analysis: ${analysis.join(', ')}; all: ${text.join(', ')}`);
  }
  await stopOcr();
}

main();
