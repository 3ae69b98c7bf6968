'use strict';

// plotsift serve [--port N] [--host H] [--open] : the page for digitizing charts by eye,
// served locally until Ctrl-C.
const { parseArgs } = require('node:util');
const { spawn, execFileSync } = require('node:child_process');
const { UsageError } = require('./usage');
const { createServer } = require('../serve/server');
const { usageOfParse } = require('./arguments');

const serveHelp = `Usage: plotsift serve [--port N] [--host H] [--open]

Serves the plotsift page, for digitizing a chart by eye: open an image, calibrate the
axes, pick a series, correct points, export CSV or JSON, save a project for
"plotsift trace --project". Prints the page's URL, which holds this session's token;
stop with Ctrl-C.

Options:
  --port N      port to listen on (default: a free port)
  --host H      address to listen on (default 127.0.0.1; anything else lets other
                machines reach the page, with the token)
  --open        open the page in the default browser
  -h, --help    show this help
`;

const openers = { darwin: ['open'], win32: ['cmd', '/c', 'start', '""'] };

function commandExists(name) {
  try {
    execFileSync('sh', ['-c', `command -v ${name}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

function openBrowser(url, io) {
  const [command, ...prefix] = openers[process.platform] ?? ['xdg-open'];
  if (process.platform !== 'win32' && !commandExists(command)) {
    io.error(`cannot open a browser (no ${command} here); open the URL above yourself`);
    return;
  }
  const child = spawn(command, [...prefix, url], { stdio: 'ignore', detached: true });
  child.on('error', () => io.error(`cannot open a browser with ${command}; open the URL yourself`));
  child.unref();
  io.out(`opening the page with ${command}\n`);
}

function parseServeArgs(args) {
  try {
    return parseArgs({
      args,
      options: {
        port: { type: 'string' },
        host: { type: 'string' },
        open: { type: 'boolean' },
        help: { type: 'boolean', short: 'h' },
      },
      strict: true,
    }).values;
  } catch (error) {
    throw usageOfParse(error, 'serve');
  }
}

async function serveCommand(args, io, signals = process) {
  const values = parseServeArgs(args);
  if (values.help) {
    io.out(serveHelp);
    return 0;
  }
  const port = values.port === undefined ? 0 : Number(values.port);
  if (!/^\d+$/.test(values.port ?? '0') || port > 65535) {
    throw new UsageError(`--port must be a port number, 0 to 65535; got "${values.port}"`, 'serve');
  }
  const host = values.host ?? '127.0.0.1';
  const local = ['127.0.0.1', 'localhost', '::1'].includes(host);
  if (!local) io.error(`listening on ${host}: other machines can reach the page (with the token)`);
  // Ctrl-C is heard from the start, so a signal during start-up also stops cleanly.
  const stopped = new Promise((resolve) => {
    const stop = () => {
      signals.off('SIGINT', stop);
      signals.off('SIGTERM', stop);
      resolve();
    };
    signals.on('SIGINT', stop);
    signals.on('SIGTERM', stop);
  });
  const served = createServer({ onError: (error) => io.error(`internal error: ${error.message}`) });
  let url;
  try {
    url = await served.listen(port, host);
  } catch (error) {
    io.error(`cannot listen on ${host}:${port} (${error.code || error.message})`);
    return 1;
  }
  io.out(`plotsift page: ${url}\n(Ctrl-C to stop)\n`);
  if (values.open) openBrowser(url, io);
  await stopped;
  await served.close();
  io.out('stopped\n');
  return 0;
}

module.exports = { serveCommand, serveHelp };
