'use strict';

// One analysis benchmark case in a process of its own (started by bench/analysis.js with
// one JSON argument { file, color, runs }): times readImage, then the layout and the
// series mask of one colour on the decoded image; prints { decode, analysis } in ms.
const { readImage } = require('../lib/decode/image');
const { findLayout } = require('../lib/analysis/layout');
const { seriesPixels } = require('../lib/analysis/series-pixels');
const { parseColor } = require('../lib/selection/color');

const job = JSON.parse(process.argv[2]);
const { r, g, b } = parseColor(job.color);

async function main() {
  const decode = [];
  const analysis = [];
  for (let run = 0; run <= job.runs; run++) {
    const started = process.hrtime.bigint();
    const image = await readImage(job.file, { maxPixels: 5e7 });
    const decoded = process.hrtime.bigint();
    seriesPixels(image, findLayout(image), [r, g, b]);
    const done = process.hrtime.bigint();
    if (run === 0) continue;
    decode.push(Number(decoded - started) / 1e6);
    analysis.push(Number(done - decoded) / 1e6);
  }
  process.stdout.write(`${JSON.stringify({ decode, analysis })}\n`);
}

main().catch((error) => {
  process.stderr.write(`${error.stack}\n`);
  process.exit(1);
});
