'use strict';

// The OCR engine that reads tick labels: tesseract.js with the English LSTM model shipped in
// the @tesseract.js-data/eng package. It is started once per process, on first use, and
// reused for every image; nothing is fetched or cached: the model is read from the
// package's folder and the cache is off. stopOcr() ends its worker thread, so a command
// that read labels can exit.
const path = require('node:path');

const modelFolder = path.join(
  path.dirname(require.resolve('@tesseract.js-data/eng/package.json')),
  '4.0.0_best_int',
);

let engine = null;

async function startEngine() {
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
    engine = startEngine();
    // A failed start is not kept: the next call tries again and reports its own failure.
    engine.catch(() => {
      engine = null;
    });
  }
  return engine;
}

async function stopOcr() {
  if (!engine) return;
  const pending = engine;
  engine = null;
  const worker = await pending.catch(() => null);
  if (worker) await worker.terminate();
}

module.exports = { ocrEngine, stopOcr, modelFolder };
