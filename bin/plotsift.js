#!/usr/bin/env node
'use strict';

// libvips decodes on the runtime's thread pool, four threads unless told otherwise;
// several images at once need one a core. Read when the pool first starts, so set
// before anything runs on it.
const os = require('node:os');

process.env.UV_THREADPOOL_SIZE ??= String(Math.max(4, os.availableParallelism()));

const { main, processIo } = require('../lib/cli/main');
const { rawArguments } = require('../lib/cli/raw-arguments');
const { printable, failureText } = require('../lib/cli/text');

const args = process.argv.slice(2);
main(args, processIo(rawArguments(args))).then(
  (code) => {
    process.exitCode = code;
  },
  (error) => {
    process.stderr.write(`plotsift: ${printable(failureText(error))}\n`);
    process.exitCode = 1;
  },
);
