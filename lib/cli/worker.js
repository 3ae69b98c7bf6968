'use strict';

// A worker thread of the trace and batch commands: says when it has loaded the package,
// then runs the tasks it is sent, several at a time as the pool asks, and answers each
// with the id it came with.
const { parentPort } = require('node:worker_threads');
const { runTask } = require('./image-job');

parentPort.on('message', async ({ id, task }) => {
  parentPort.postMessage({ id, answer: await runTask(task) });
});
// Loaded: ready for tasks.
parentPort.postMessage({});
