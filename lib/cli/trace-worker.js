'use strict';

// A worker of the trace command: traces the images it is sent, one at a time, and
// answers each with its text and overlay or with the line that says why it failed.
const { parentPort } = require('node:worker_threads');
const { traceFile, failureLine } = require('./trace-file');

parentPort.on('message', ({ index, file, options, format, withOverlay }) => {
  try {
    parentPort.postMessage({ index, ok: true, ...traceFile(file, options, format, withOverlay) });
  } catch (error) {
    parentPort.postMessage({ index, ok: false, message: failureLine(file, error) });
  }
});
