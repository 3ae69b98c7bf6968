'use strict';

// Digitizes every published-looking sample chart as a user would (only the series colour,
// the whole image, nothing tuned) and prints how close the points come to the truth, and
// how well the axes calibrate themselves. The scoring rules are in accuracy/score.js and
// samples/published/README.md.
// Run: npm run accuracy [-- --baseline] [-- --patterns] [-- NAME...]
//   --baseline  today's explicit settings instead (the truth's mode, size 1, fraction 0.05
//               or 1.5 / blobs for point_density, tolerance 40, whole image)
//   --patterns  the pattern fixtures of samples/patterns instead of the suite
const { loadCharts, directories } = require('./accuracy/suite');
const { runCharts } = require('./accuracy/run');
const { seriesTable, seriesSummary, axisTable, axisSummary } = require('./accuracy/table');

function parseArguments(argv) {
  const flags = new Set(argv.filter((a) => a.startsWith('--')));
  const known = new Set(['--baseline', '--patterns']);
  const unknown = [...flags].filter((f) => !known.has(f));
  if (unknown.length)
    throw new Error(`unknown flag ${unknown[0]}; use --baseline, --patterns or chart names`);
  return {
    baseline: flags.has('--baseline'),
    directory: flags.has('--patterns') ? directories.patterns : directories.published,
    names: new Set(argv.filter((a) => !a.startsWith('--'))),
  };
}

async function main() {
  const args = parseArguments(process.argv.slice(2));
  const charts = loadCharts(args.directory).filter(
    (c) => !args.names.size || args.names.has(c.name),
  );
  if (!charts.length) throw new Error('no chart matches the names given');
  const started = process.hrtime.bigint();
  const { series, axes } = await runCharts(charts, { baseline: args.baseline });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  const how = args.baseline ? "today's explicit settings (--baseline)" : 'only the colour given';
  console.log(`Series, ${how}, whole image; distances as a share of the axis span in pixels\n`);
  console.log(seriesTable(series));
  console.log('\n' + seriesSummary(series));
  if (axes.length) {
    console.log('\nAxes: automatic calibration, error at each end of the span as a share of it\n');
    console.log(axisTable(axes));
    const summary = axisSummary(axes);
    if (summary) console.log('\n' + summary);
  }
  console.log(`\n${charts.length} charts in ${seconds.toFixed(1)} s`);
}

main().catch((error) => {
  console.error(`accuracy: ${error.message.split('\n')[0]}`);
  process.exitCode = 1;
});
