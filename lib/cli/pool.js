'use strict';

// Runs tasks on a fixed number of worker threads, each worker taking the next task as
// soon as it answers; onResult sees the answers in the order they arrive. Each task's
// answer depends on the task alone, so the number of workers changes only the order.
const path = require('node:path');
const { Worker } = require('node:worker_threads');

const workerFile = path.join(__dirname, 'trace-worker.js');

function runInWorkers(tasks, jobs, onResult) {
  return new Promise((resolve, reject) => {
    let next = 0;
    let pending = tasks.length;
    let done = false;
    const workers = [];
    const finish = (error) => {
      if (done) return;
      done = true;
      for (const worker of workers) worker.terminate();
      if (error) reject(error);
      else resolve();
    };
    const feed = (worker) => {
      if (next < tasks.length) worker.postMessage({ index: next, ...tasks[next++] });
    };
    if (pending === 0) return finish();
    for (let k = 0; k < Math.min(jobs, tasks.length); k++) {
      const worker = new Worker(workerFile);
      workers.push(worker);
      worker.on('message', (result) => {
        onResult(result);
        pending--;
        if (pending === 0) finish();
        else feed(worker);
      });
      worker.on('error', finish);
      worker.on('exit', (code) =>
        finish(new Error(`a worker thread stopped early (exit code ${code})`)),
      );
      feed(worker);
    }
  });
}

module.exports = { runInWorkers };
