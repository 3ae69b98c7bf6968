'use strict';

// The OCR engine that reads tick labels: tesseract.js with the English LSTM model shipped in
// the @tesseract.js-data/eng package. It is started once per process, on first use, and
// reused for every image; nothing is fetched or cached: the model is read from the
// package's folder and the cache is off. Its worker thread holds the process open only
// while it works, so a script that read axes exits when it is done; stopOcr() ends the
// thread once the reads already asked for are done (a read asked for later starts a
// new engine), so a stop never pulls the thread from under a read.
const path = require('node:path');

const modelFolder = path.join(
  path.dirname(require.resolve('@tesseract.js-data/eng/package.json')),
  '4.0.0_best_int',
);

let engine = null;
let thread = null;
let busy = 0;
// Reads run one after another: each sets the character set the next recognition uses, so
// two reads in flight at once must not interleave their settings.
let queue = Promise.resolve();

// tesseract.js spawns its thread through this module; the thread is kept to be unref'd.
function keepThread() {
  const nodeWorker = require('tesseract.js/src/worker/node');
  if (nodeWorker.spawnWorker.keepsThread) return;
  const spawn = nodeWorker.spawnWorker;
  nodeWorker.spawnWorker = Object.assign(
    (options) => {
      thread = spawn(options);
      return thread;
    },
    { keepsThread: true },
  );
}

// Runs one job with the thread holding the process open, then lets go of it.
async function working(job) {
  busy += 1;
  if (thread) thread.ref();
  try {
    return await job();
  } finally {
    busy -= 1;
    if (thread && busy === 0) thread.unref();
  }
}

async function startEngine() {
  keepThread();
  const { createWorker, OEM, PSM } = require('tesseract.js');
  const worker = await createWorker('eng', OEM.LSTM_ONLY, {
    langPath: modelFolder,
    cachePath: modelFolder,
    cacheMethod: 'none',
    gzip: true,
  });
  // One label a line, stacked in one image: a uniform block of text.
  await worker.setParameters({
    tessedit_pageseg_mode: PSM.SINGLE_BLOCK,
    preserve_interword_spaces: '1',
    user_defined_dpi: '300',
  });
  return worker;
}

function ocrEngine() {
  if (!engine) {
    engine = working(startEngine);
    // A failed start is not kept: the next call tries again and reports its own failure.
    engine.catch(() => {
      engine = null;
    });
  }
  return engine;
}

// Reads a PNG with the characters restricted to whitelist ('' for any); resolves to the
// engine's page with its blocks.
function recognize(png, whitelist) {
  const read = queue.then(async () => {
    const worker = await ocrEngine();
    return working(async () => {
      await worker.setParameters({ tessedit_char_whitelist: whitelist });
      const { data } = await worker.recognize(png, {}, { text: false, blocks: true });
      return data;
    });
  });
  queue = read.catch(() => {});
  return read;
}

// Takes its turn in the queue of reads: the engine is ended between two reads.
function stopOcr() {
  const stopped = queue.then(async () => {
    if (!engine) return;
    const pending = engine;
    engine = null;
    thread = null;
    const worker = await pending.catch(() => null);
    if (worker) await worker.terminate();
  });
  queue = stopped.catch(() => {});
  return stopped;
}

module.exports = { recognize, stopOcr, modelFolder };
