'use strict';

// The thread a document is read in (see isolate.js): it opens the document, does the
// one task asked, and posts the answer or the error as plain data.
const { parentPort, workerData } = require('node:worker_threads');
const { openDocument, listDocument, readFigure, readAllFigures } = require('./read');

const tasks = {
  list: (doc) => listDocument(doc),
  figure: (doc, { page, figure }) => readFigure(doc, page, figure),
  all: (doc) => readAllFigures(doc),
};

async function run() {
  const { bytes, task, limits } = workerData;
  const doc = await openDocument(Buffer.from(bytes), limits);
  try {
    return await tasks[task.kind](doc, task);
  } finally {
    await doc.close();
  }
}

// Raster figures' pixels are moved, not copied, to the caller.
function transferables(answer) {
  const list = [];
  const visit = (a) => a?.image?.data && list.push(a.image.data.buffer);
  if (Array.isArray(answer)) answer.forEach(visit);
  else visit(answer);
  return list;
}

run().then(
  (answer) => parentPort.postMessage({ ok: true, answer }, transferables(answer)),
  (error) =>
    parentPort.postMessage({
      ok: false,
      error: {
        message: String(error?.message ?? error).split('\n')[0],
        code: error?.code,
        option: error?.option,
        name: error?.name,
      },
    }),
);
