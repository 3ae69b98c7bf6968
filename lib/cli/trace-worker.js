'use strict';

// A worker of the trace command: traces the images it is sent, one at a time, and
// answers each with its text and overlay or with the line that says why it failed.
const { parentPort } = require('node:worker_threads');
const { traceFile, failureLine } = require('./trace-file');

parentPort.on('message', async ({ index, file, options, format, withOverlay }) => {
  try {
    const traced = await traceFile(file, options, format, withOverlay);
    parentPort.postMessage({ index, ok: true, ...traced });
  } catch (error) {
    parentPort.postMessage({ index, ok: false, message: failureLine(file, error) });
  }
});
