'use strict';

// The analysis row of npm run bench: on the 12-megapixel line chart of bench/images.js,
// the decode (readImage) against the analysis and series mask that automatic digitizing
// adds (layout, palette, the colour model's mask, bridging, marker split), each case in
// a fresh process (one untimed run, then the median of the timed runs). Target: the
// analysis within twice the decode time. Figures only.
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { writeLineChart } = require('./line-chart');

function runCase(job) {
  const child = spawnSync(
    process.execPath,
    [path.join(__dirname, 'analysis-case.js'), JSON.stringify(job)],
    {
      encoding: 'utf8',
      timeout: 600e3,
    },
  );
  if (child.status !== 0) throw new Error(`analysis bench case failed: ${child.stderr}`);
  return JSON.parse(child.stdout);
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

async function analysisFigures(options, directory) {
  const chart = await writeLineChart(path.join(directory, 'analysis-12mp.png'), 4000, 3000);
  const runs = options.quick ? 1 : 5;
  const { decode, analysis } = runCase({ file: chart.file, color: chart.options.color, runs });
  const ratio = median(analysis) / median(decode);
  const verdict = ratio <= 2 ? 'met' : 'missed';
  return [
    '## Analysis and masks (12 MP line chart)',
    '',
    '| decode ms | analysis + mask ms | ratio | target (<= 2x decode) |',
    '|---:|---:|---:|---|',
    `| ${median(decode).toFixed(0)} | ${median(analysis).toFixed(0)} | ${ratio.toFixed(2)} | ${verdict} |`,
    '',
  ].join('\n');
}

module.exports = { analysisFigures };
