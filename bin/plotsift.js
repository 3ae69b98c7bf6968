#!/usr/bin/env node
'use strict';

const { main } = require('../lib/cli/main');

main(process.argv.slice(2)).then(
  (code) => {
    process.exitCode = code;
  },
  (error) => {
    process.stderr.write(`plotsift: ${error && error.message ? error.message : error}\n`);
    process.exitCode = 1;
  },
);
