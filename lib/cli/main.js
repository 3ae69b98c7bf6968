'use strict';

// The plotsift command: picks the subcommand, runs it, and turns its outcome into an
// exit code (0 done, 1 an image failed, 2 wrong command line). io carries the streams,
// so the command can be driven without a process of its own.
const { UsageError, mainHelp } = require('./usage');
const { colorsCommand } = require('./colors-command');
const { traceCommand } = require('./trace-command');
const { serveCommand } = require('./serve-command');

const { version } = require('../../package.json');

const commands = { colors: colorsCommand, trace: traceCommand, serve: serveCommand };

function processIo() {
  return {
    out: (text) => process.stdout.write(text),
    error: (line) =>
      process.stderr.write(`${process.stderr.isTTY ? '\r\x1b[K' : ''}plotsift: ${line}\n`),
    progress: (line) => process.stderr.write(line === null ? '\r\x1b[K' : `\r\x1b[K${line}`),
    isTerminal: process.stderr.isTTY === true,
  };
}

async function main(argv, io = processIo()) {
  const [name, ...args] = argv;
  if (name === '--help' || name === '-h') {
    io.out(mainHelp);
    return 0;
  }
  if (name === '--version' || name === '-v') {
    io.out(`${version}\n`);
    return 0;
  }
  try {
    if (!commands[name]) {
      throw new UsageError(
        name === undefined ? 'a command is needed' : `unknown command "${name}"`,
      );
    }
    return await commands[name](args, io);
  } catch (error) {
    if (!(error instanceof UsageError)) throw error;
    const help = error.command ? `plotsift ${error.command} --help` : 'plotsift --help';
    io.error(`${error.message}\nRun "${help}" for usage.`);
    return 2;
  }
}

module.exports = { main };
