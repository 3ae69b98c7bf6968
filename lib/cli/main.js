'use strict';

// The plotsift command: picks the subcommand, runs it, and turns its outcome into an
// exit code (0 done, 1 an image failed or an output could not be written, 2 wrong
// command line). io carries the streams, so the command can be driven without a
// process of its own; out(text) resolves once the text is written.
const fs = require('node:fs');
const { mainHelp } = require('./usage');
const { outputError } = require('./output-file');
const { printable, failureText } = require('./text');
const { signalWatch, neverInterrupted } = require('./interruption');
const { UsageError, codes, codeOf } = require('../errors');

const { version } = require('../../package.json');

// Each command is loaded when it runs: one command's libraries (the page server, the
// decoder) are no cost to another.
const commands = {
  colors: () => require('./colors-command').colorsCommand,
  trace: () => require('./trace-command').traceCommand,
  batch: () => require('./batch-command').batchCommand,
  serve: () => require('./serve-command').serveCommand,
  analyze: () => require('./analyze-command').analyzeCommand,
};

// A reader that closed the pipe wants no more: the command stops without a word and
// with the status of a process ended by SIGPIPE, as the shell reports it (128 + 13).
const brokenPipeStatus = 141;

// The runtime opens /dev/null read-write in place of a standard stream that was
// closed; a redirection to /dev/null opens it write-only.
function stdoutClosed() {
  try {
    const stat = fs.fstatSync(1);
    const flags = /^flags:\s+(\d+)/m.exec(fs.readFileSync('/proc/self/fdinfo/1', 'utf8'));
    return (
      stat.isCharacterDevice() &&
      stat.rdev === 259 &&
      flags &&
      (Number.parseInt(flags[1], 8) & 3) === 2
    );
  } catch {
    return false;
  }
}

function processIo(rawArgs) {
  // Write errors come back through the callbacks below; a stream's own error event
  // must not end the process with a stack trace.
  process.stdout.on('error', () => {});
  process.stderr.on('error', () => {});
  const terminal = process.stderr.isTTY === true;
  // Output to the same terminal as the progress line first clears that line.
  const clearFirst = terminal && process.stdout.isTTY === true;
  let closed;
  return {
    out: (text) =>
      new Promise((resolve, reject) => {
        closed ??= stdoutClosed();
        if (closed) return reject(outputError('standard output', { code: 'EBADF' }));
        if (clearFirst) process.stderr.write('\r\x1b[K');
        process.stdout.write(text, (error) =>
          error ? reject(outputError('standard output', error)) : resolve(),
        );
      }),
    // One line, escaped; a hint of the command's own making ends it in parentheses.
    error: (line, hint) =>
      process.stderr.write(
        `${terminal ? '\r\x1b[K' : ''}plotsift: ${printable(line)}${hint ? ` (${hint})` : ''}\n`,
      ),
    progress: (line) => process.stderr.write(line === null ? '\r\x1b[K' : `\r\x1b[K${line}`),
    isTerminal: terminal,
    rawArgs,
    interruption: signalWatch(),
  };
}

async function runCommand(name, args, io) {
  if (name === '--help' || name === '-h') {
    await io.out(mainHelp);
    return 0;
  }
  if (name === '--version' || name === '-v') {
    await io.out(`${version}\n`);
    return 0;
  }
  if (!Object.hasOwn(commands, name)) {
    throw new UsageError(name === undefined ? 'a command is needed' : `unknown command "${name}"`);
  }
  // raw: the command's own arguments as the kernel passed them (raw-arguments.js).
  const raw = io.rawArgs ? io.rawArgs.slice(1) : args;
  return commands[name]()(args, { interruption: neverInterrupted, ...io, raw });
}

// What the command prints and the status it ends with, by the error's code. A fault of
// plotsift itself is one line too, named as such, never a stack trace.
const failures = {
  [codes.USAGE]: (error, io) => {
    const help = error.command ? `plotsift ${error.command} --help` : 'plotsift --help';
    io.error(error.message, `run "${help}" for usage`);
    return 2;
  },
  [codes.INTERRUPTED]: (error, io) => {
    io.error(error.message);
    return error.status;
  },
  [codes.OUTPUT]: (error, io) => {
    if (error.cause?.code === 'EPIPE') return brokenPipeStatus;
    io.error(error.message);
    return 1;
  },
};

// Any other error, a fault of plotsift's own among them, is one line and status 1.
function failed(error, io) {
  const report = failures[codeOf(error)];
  if (report) return report(error, io);
  io.error(failureText(error));
  return 1;
}

async function main(argv, io = processIo()) {
  try {
    return await runCommand(argv[0], argv.slice(1), io);
  } catch (error) {
    return failed(error, io);
  }
}

module.exports = { main, processIo };
