'use strict';

// Debian's chromium for the page's tests and timings, launched headless with nothing
// running in the background that would reach the network; nothing downloads a browser.
const { execFileSync, spawn } = require('node:child_process');
const path = require('node:path');
const { chromium } = require('playwright-core');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');

function browserPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

const browserArgs = [
  '--headless',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-default-apps',
  '--disable-extensions',
  '--disable-sync',
  '--metrics-recording-only',
  '--no-first-run',
  '--no-default-browser-check',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];

function launchBrowser() {
  return chromium.launch({ executablePath: browserPath(), args: browserArgs });
}

// `plotsift serve` as a process on a free port; resolves with the process and its URL.
function startServer() {
  const child = spawn(process.execPath, [bin, 'serve', '--port', '0'], { stdio: 'pipe' });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /http:\/\/\S+token=\S+/.exec(out);
      if (found) resolve({ child, url: found[0] });
    });
    child.on('exit', () => reject(new Error(`plotsift serve ended: ${out}`)));
  });
}

// Screen coordinates on the page of the centre of image pixel (px, py).
function screenOf(page, px, py) {
  return page.evaluate(
    ([x, y]) => {
      const box = document.querySelector('#view').getBoundingClientRect();
      const [sx, sy] = window.plotsift.view.toScreen(x, y);
      return [box.left + sx, box.top + sy];
    },
    [px, py],
  );
}

// A page of a fresh `plotsift serve` in a fresh browser, both closed after the test, once
// the page has its session; errors: what the page threw or fetched from elsewhere.
async function openPage(t, viewport = { width: 1400, height: 820 }) {
  const { child, url } = await startServer();
  t.after(() => child.kill('SIGINT'));
  const browser = await launchBrowser();
  t.after(() => browser.close());
  const page = await browser.newPage({ viewport, acceptDownloads: true });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => {
    if (!request.url().startsWith(new URL(url).origin)) errors.push(`fetched ${request.url()}`);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.plotsift !== undefined);
  return { page, errors, url };
}

// Opens a chart on the page and waits until its axes and series are read and every
// series is traced.
async function openChart(page, file) {
  await page.setInputFiles('#open-file', file);
  await page.waitForFunction(
    (name) =>
      window.plotsift.image?.name === name &&
      ['axes', 'analyze'].every(
        (what) => !['running', undefined].includes(document.body.dataset[what]),
      ),
    path.basename(file),
  );
  await page.waitForFunction(() => {
    const app = window.plotsift;
    return !app.tracing && app.document.series.every((_, i) => app.points(i) !== null);
  });
}

module.exports = { launchBrowser, startServer, screenOf, openPage, openChart, bin };
