'use strict';

// A document is read in a worker thread of its own, with a ceiling on its heap and a
// deadline: a file built to exhaust memory or time ends that thread, not the process,
// and the caller gets one line with a stable code. The event loop stays free meanwhile.
//
// In:  the file's bytes, a task ({ kind: 'list' | 'figure' | 'all', page, figure }),
//      limits (limits.js).
// Out: the task's answer (read.js), or a DocumentError.
// Cost: a thread start and the pdf.js load (a few tens of milliseconds) per call.
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const { DocumentError, codes } = require('./errors');

const workerFile = path.join(__dirname, 'worker.js');

function runIsolated(bytes, task, limits) {
  return new Promise((resolve, reject) => {
    const copy = new Uint8Array(bytes.length);
    copy.set(bytes);
    const worker = new Worker(workerFile, {
      workerData: { bytes: copy, task, limits },
      transferList: [copy.buffer],
      resourceLimits: { maxOldGenerationSizeMb: limits.heapLimitMb },
      stdout: true,
      stderr: true,
    });
    let settled = false;
    const finish = (fn, value) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      worker.terminate();
      fn(value);
    };
    const timer = setTimeout(
      () =>
        finish(
          reject,
          new DocumentError(
            codes.DOCUMENT_LIMIT,
            `reading the document took longer than ${limits.timeLimitMs / 1000} s`,
          ),
        ),
      limits.timeLimitMs,
    );
    worker.on('message', (message) => {
      if (message.ok) return finish(resolve, message.answer);
      const { message: text, code, option } = message.error;
      // The readers turn every fault of the file into a document error; anything
      // else is a fault of plotsift's own.
      const known = typeof code === 'string' && code.startsWith('ERR_DOCUMENT_');
      finish(reject, known ? new DocumentError(code, text, { option }) : new Error(text));
    });
    worker.on('error', (error) => {
      const memory = error?.code === 'ERR_WORKER_OUT_OF_MEMORY';
      finish(
        reject,
        memory
          ? new DocumentError(
              codes.DOCUMENT_LIMIT,
              `reading the document needs more than ${limits.heapLimitMb} MB of memory`,
            )
          : new DocumentError(
              codes.DOCUMENT_DAMAGED,
              `damaged document (${String(error?.message ?? error).split('\n')[0]})`,
            ),
      );
    });
    worker.on('exit', () =>
      finish(
        reject,
        new DocumentError(codes.DOCUMENT_DAMAGED, 'the document reader stopped without an answer'),
      ),
    );
  });
}

module.exports = { runIsolated };
