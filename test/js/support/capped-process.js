'use strict';

// Runs a shell script as a process of its own under a time limit and a cap on its
// resident memory, either of which kills it: a hostile case that runs away is a failed
// case, not a hung suite. The default limit of 120 s is for a runaway only: a case
// takes seconds alone, but the suite runs many test files at once on a shared machine. NODE and BIN name the runtime and the command; `env` adds
// variables. Resolves to { code (or the signal that ended it), stdout, stderr,
// stopped (null, or why it was killed), threads (the most seen at once) }.
const fs = require('node:fs');
const path = require('node:path');
const { spawn } = require('node:child_process');

const bin = path.join(__dirname, '..', '..', '..', 'bin', 'plotsift.js');

// The resident memory and the thread count of a running process (zero once it is gone).
function processFigures(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, 'm').exec(status)[1]);
    return { bytes: field('VmRSS') * 1024, threads: field('Threads') };
  } catch {
    return { bytes: 0, threads: 0 };
  }
}

// The process and its children: a script's command runs under sh unless it is exec'd.
function treeBytes(pid) {
  let bytes = processFigures(pid).bytes;
  try {
    const children = fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').split(' ');
    for (const child of children.filter(Boolean)) bytes += treeBytes(Number(child));
  } catch {
    // gone meanwhile
  }
  return bytes;
}

function runCapped(
  script,
  dir,
  { closeStdout = false, env = {}, timeLimit = 120e3, memoryCap = 4 * 2 ** 30, onStart } = {},
) {
  return new Promise((resolve, reject) => {
    const child = spawn('sh', ['-c', script], {
      cwd: dir,
      env: { ...process.env, NODE: process.execPath, BIN: bin, ...env },
    });
    let stdout = '';
    let stderr = '';
    let peak = 0;
    let threads = 0;
    let stopped = null;
    if (closeStdout) child.stdout.destroy();
    else child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    const watch = setInterval(() => {
      peak = Math.max(peak, treeBytes(child.pid));
      threads = Math.max(threads, processFigures(child.pid).threads);
      if (peak > memoryCap) {
        stopped = `over ${memoryCap} bytes`;
        child.kill('SIGKILL');
      }
    }, 20);
    const timer = setTimeout(() => {
      stopped = `over ${timeLimit} ms`;
      child.kill('SIGKILL');
    }, timeLimit);
    onStart?.(child);
    child.on('error', reject);
    child.on('close', (code, signal) => {
      clearInterval(watch);
      clearTimeout(timer);
      resolve({ code: code ?? signal, stdout, stderr, stopped, threads, peak });
    });
  });
}

module.exports = { runCapped, bin };
