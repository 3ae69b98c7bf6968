'use strict';

// Runs tasks with up to `jobs` of them in flight and hands each answer to onResult in
// task order, whatever order they finish in. The native work of a task (pixel
// selection, trace) holds the thread that runs it, so tasks run on worker threads:
// never more than the machine's cores, nor more than there are tasks; each worker
// keeps jobs / workers tasks in flight, whose decoding runs on libvips' own threads
// meanwhile. One task alone, or one worker's worth, runs on this thread. A task is
// started only while fewer than `window` answers wait for an earlier one, so memory
// stays bounded however slow one image is. Each answer depends on its task alone,
// so the number of jobs changes neither the answers nor their order.
const os = require('node:os');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const { runTask } = require('./image-job');

const workerFile = path.join(__dirname, 'worker.js');

function localRunner() {
  return { run: runTask, close: () => {} };
}

// A worker is stopped only between tasks: ending a thread inside a native call would
// leave the call nowhere to report to.
function workerRunner(onFailure) {
  const worker = new Worker(workerFile);
  const waiting = new Map();
  let next = 0;
  let idle = null;
  worker.on('message', ({ id, answer }) => {
    waiting.get(id)(answer);
    waiting.delete(id);
    if (waiting.size === 0 && idle) idle();
  });
  worker.on('error', onFailure);
  worker.on('exit', (code) => onFailure(new Error(`a worker thread stopped (exit code ${code})`)));
  return {
    run: (task) =>
      new Promise((resolve) => {
        waiting.set(next, resolve);
        worker.postMessage({ id: next++, task });
      }),
    close: async () => {
      if (waiting.size > 0) await new Promise((resolve) => (idle = resolve));
      worker.removeAllListeners('exit');
      await worker.terminate();
    },
  };
}

function plan(jobs, count) {
  const inFlight = Math.max(1, Math.min(jobs, count));
  const workers = Math.min(inFlight, os.availableParallelism());
  return { workers: workers > 1 ? workers : 0, each: Math.ceil(inFlight / Math.max(workers, 1)) };
}

function runTasks(tasks, jobs, onResult) {
  const { workers, each } = plan(jobs, tasks.length);
  const window = Math.max(4 * jobs, 16);
  return new Promise((resolve, reject) => {
    let stopped = false;
    const runners = [];
    const stop = (error) => {
      if (stopped) return;
      stopped = true;
      const closed = Promise.all(runners.map((runner) => runner.close()));
      if (error) closed.finally(() => reject(error));
      else closed.then(() => resolve(), reject);
    };
    if (workers === 0) runners.push(localRunner());
    else for (let k = 0; k < workers; k++) runners.push(workerRunner(stop));
    const busy = runners.map(() => 0);
    const finished = new Map();
    let started = 0;
    let handed = 0;
    let handing = false;
    // onResult may return a Promise (a write that must land first): answers are
    // handed over one at a time, in order.
    const handOver = async () => {
      if (handing) return;
      handing = true;
      try {
        while (!stopped && finished.has(handed)) {
          const answer = finished.get(handed);
          finished.delete(handed);
          await onResult(answer, handed);
          handed++;
          runners.forEach((_, k) => feed(k));
        }
      } catch (error) {
        stop(error);
      }
      handing = false;
      if (handed === tasks.length) stop();
    };
    const feed = (k) => {
      while (!stopped && busy[k] < each && started < tasks.length && started < handed + window) {
        const index = started++;
        busy[k]++;
        runners[k].run(tasks[index]).then((answer) => {
          busy[k]--;
          finished.set(index, answer);
          handOver();
          feed(k);
        }, stop);
      }
    };
    runners.forEach((_, k) => feed(k));
    if (tasks.length === 0) stop();
  });
}

module.exports = { runTasks, plan };
