'use strict';

// Digitizes the committed sample charts as a user would and prints how close the points
// come to the truth, and how well the axes read themselves. Two suites:
//   published  (samples/published) only the series colour given, the whole image; the
//              scoring rules are in accuracy/score.js and samples/published/README.md
//   renderers  (samples/renderers) charts of many programs and degraded copies, in three
//              settings (colour and axes given, only the colour, nothing), grouped by
//              renderer, condition and kind, and the axes read right, unconfident or wrong
//   evidence   (samples/evidence) error bars, box plots, bands and stacked bars, only
//              the colour given; the rules are in accuracy/evidence.js
// Run: npm run accuracy [-- --published | --renderers | --evidence] [-- --baseline]
//                       [-- --patterns | --inks]
//                       [-- --rows] [-- NAME...]
//   --baseline  (published) today's explicit settings instead (the truth's mode, size 1,
//               fraction 0.05 or 1.5 / blobs for point_density, tolerance 40, whole image)
//   --patterns  the pattern fixtures of samples/patterns instead of the published suite
//   --inks      the series-ink fixtures of samples/inks instead (open markers, crosses,
//               edged markers, thin, dashed and dotted lines, outlined and hatched bars)
//   --rows      (renderers) one row per series as well
const { loadCharts, directories } = require('./accuracy/suite');
const { runCharts } = require('./accuracy/run');
const { seriesTable, seriesSummary, axisTable, axisSummary } = require('./accuracy/table');
const { runSuite } = require('./accuracy/suite-run');
const suiteTable = require('./accuracy/suite-table');
const { loadEvidence, runEvidence, evidenceTable } = require('./accuracy/evidence');

const knownFlags = [
  '--baseline',
  '--evidence',
  '--inks',
  '--patterns',
  '--published',
  '--renderers',
  '--rows',
];

function parseArguments(argv) {
  const flags = new Set(argv.filter((a) => a.startsWith('--')));
  const unknown = [...flags].filter((f) => !knownFlags.includes(f));
  if (unknown.length)
    throw new Error(`unknown flag ${unknown[0]}; use ${knownFlags.join(', ')} or chart names`);
  const onlyPublished =
    flags.has('--published') ||
    flags.has('--baseline') ||
    flags.has('--patterns') ||
    flags.has('--inks');
  const onlyEvidence = flags.has('--evidence');
  return {
    baseline: flags.has('--baseline'),
    rows: flags.has('--rows'),
    published: !flags.has('--renderers') && !onlyEvidence,
    renderers: !onlyPublished && !onlyEvidence,
    evidence: onlyEvidence || (!onlyPublished && !flags.has('--renderers')),
    directory: flags.has('--patterns')
      ? directories.patterns
      : flags.has('--inks')
        ? directories.inks
        : directories.published,
    names: new Set(argv.filter((a) => !a.startsWith('--'))),
  };
}

function chosen(directory, names) {
  return loadCharts(directory).filter((c) => !names.size || names.has(c.name));
}

async function published(args, charts) {
  const { series, axes } = await runCharts(charts, { baseline: args.baseline });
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
}

async function renderers(args, charts) {
  const { series, axes, names } = await runSuite(charts);
  console.log(
    'Renderers suite: mean F1 of the points within 3 % of the axis span, three settings\n',
  );
  if (args.rows) console.log(suiteTable.seriesRows(series) + '\n');
  console.log(suiteTable.f1Table(series, 'renderer', 'renderer') + '\n');
  console.log(suiteTable.f1Table(series, 'condition', 'condition') + '\n');
  console.log(suiteTable.f1Table(series, 'kind', 'kind') + '\n');
  console.log('Axes read by analyze(): right (within 1 % at both ends, or the category axis),');
  console.log('unconfident (said so, or refused), confidently wrong\n');
  if (args.rows) console.log(suiteTable.axisRows(axes) + '\n');
  console.log(suiteTable.axisTable(axes) + '\n');
  console.log(suiteTable.wrongList(axes));
  const right = names.filter((n) => n.right).length;
  console.log(`\nseries names read from legends: ${right} of ${names.length} legend entries`);
}

async function evidence(_args, charts) {
  console.log('Evidence suite: only the colour given; distances as a share of the axis span\n');
  console.log(evidenceTable(await runEvidence(charts)));
}

async function main() {
  const args = parseArguments(process.argv.slice(2));
  const runs = [
    args.published && [published, chosen(args.directory, args.names)],
    args.renderers && [renderers, chosen(directories.renderers, args.names)],
    args.evidence && [evidence, loadEvidence(args.names)],
  ].filter((run) => run && run[1].length);
  if (!runs.length) throw new Error('no chart matches the names given');
  const started = process.hrtime.bigint();
  let count = 0;
  for (const [run, charts] of runs) {
    if (count) console.log('\n');
    await run(args, charts);
    count += charts.length;
  }
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  console.log(`\n${count} charts in ${seconds.toFixed(1)} s`);
}

main().catch((error) => {
  console.error(`accuracy: ${error.message.split('\n')[0]}`);
  process.exitCode = 1;
});
