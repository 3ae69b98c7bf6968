'use strict';

// Runs tasks with up to `jobs` of them in flight and hands each answer to onResult in
// task order, whatever order they finish in. The native work of a task (pixel
// selection, trace) holds the thread that runs it, so tasks run on this thread and on
// worker threads, as many threads in all as the machine has cores, never more than
// there are tasks; each keeps jobs / threads tasks in flight, whose decoding runs on
// libvips' own threads meanwhile. This thread starts at once and a worker takes tasks
// once it has loaded the package, so a short run does not wait for threads to start.
// A task is started only while fewer than `window` answers wait for an earlier one,
// so memory stays bounded however slow one image is. Once interrupted() says so, no
// task is started and the run ends, rejected with what it returns, when those in
// flight have been handed over. Each answer depends on its task alone, so the number
// of jobs changes neither the answers nor their order.
const os = require('node:os');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const { runTask } = require('./image-job');

const workerFile = path.join(__dirname, 'worker.js');

function localRunner() {
  return { ready: true, run: runTask, close: () => {} };
}

// A worker is stopped only between tasks and once it has started: ending a thread
// inside a native call would leave the call nowhere to report to.
function workerRunner(onReady, onFailure) {
  const worker = new Worker(workerFile);
  const exited = new Promise((resolve) => worker.once('exit', resolve));
  const waiting = new Map();
  let next = 0;
  let settled = null;
  const runner = {
    ready: false,
    run: (task) =>
      new Promise((resolve) => {
        waiting.set(next, resolve);
        worker.postMessage({ id: next++, task });
      }),
    close: async () => {
      if (!runner.ready || waiting.size > 0) {
        await Promise.race([new Promise((resolve) => (settled = resolve)), exited]);
      }
      worker.removeAllListeners('exit');
      await worker.terminate();
    },
  };
  worker.on('message', ({ id, answer }) => {
    if (id === undefined) {
      runner.ready = true;
      onReady();
    } else {
      waiting.get(id)(answer);
      waiting.delete(id);
    }
    if (settled && waiting.size === 0) settled();
  });
  worker.on('error', onFailure);
  worker.on('exit', (code) => onFailure(new Error(`a worker thread stopped (exit code ${code})`)));
  return runner;
}

// threads: how many run tasks (this one and threads - 1 workers); each: tasks in
// flight on each.
function plan(jobs, count) {
  const inFlight = Math.max(1, Math.min(jobs, count));
  const threads = Math.min(inFlight, os.availableParallelism());
  return { threads, each: Math.ceil(inFlight / threads) };
}

function runTasks(tasks, jobs, onResult, interrupted = () => null) {
  const { threads, each } = plan(jobs, tasks.length);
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
    runners.push(localRunner());
    for (let k = 1; k < threads; k++) runners.push(workerRunner(() => feed(k), stop));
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
      else if (handed === started && interrupted()) stop(interrupted());
    };
    const feed = (k) => {
      while (
        !stopped &&
        !interrupted() &&
        runners[k].ready &&
        busy[k] < each &&
        started < tasks.length &&
        started < handed + window
      ) {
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

module.exports = { runTasks };
