'use strict';

// One document benchmark case in a process of its own, started by bench/documents.js
// with one JSON argument { kind, file, page, figure, runs }: "list" lists the pages and
// figures of the file (readDocument: a thread, pdf.js, every page's drawing), "digitize"
// reads one figure end to end (digitize with page and figure), "read" times only the
// vector reading of that figure from its page's drawing, parsed once beforehand. One
// run first to load the libraries, then `runs` timed runs; prints one JSON line with
// the times in milliseconds.
const fs = require('node:fs');
const { readDocument, digitize } = require('..');
const { openPdf } = require('../lib/document/pdf-document');
const { defaultLimits } = require('../lib/document/limits');
const { readVectorChart } = require('../lib/document/vector-chart');
const { findFigures } = require('../lib/document/figures');

const job = JSON.parse(process.argv[2]);

async function reader() {
  if (job.kind === 'list') return () => readDocument(job.file);
  if (job.kind === 'digitize')
    return () => digitize(job.file, { page: job.page, figure: job.figure });
  const doc = await openPdf(fs.readFileSync(job.file), defaultLimits);
  const page = await doc.page(job.page);
  const box = findFigures(page.drawing, page, readVectorChart(page.drawing))[job.figure - 1].box;
  return async () => readVectorChart(page.drawing, box);
}

async function main() {
  const once = await reader();
  await once();
  const times = [];
  for (let i = 0; i < job.runs; i++) {
    const start = process.hrtime.bigint();
    await once();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  console.log(JSON.stringify({ times }));
}

main();
