'use strict';

// Preloaded into a child process (and, through its execArgv, into its worker threads): any
// attempt to open a socket or fetch throws, so a test run under it proves work offline.
const net = require('node:net');
const { isMainThread } = require('node:worker_threads');

function refuse() {
  throw new Error('network access attempted while offline');
}

net.Socket.prototype.connect = refuse;
globalThis.fetch = refuse;
if (process.env.NO_NETWORK_TRACE)
  process.stderr.write(`offline: ${isMainThread ? 'main' : 'worker'}\n`);
