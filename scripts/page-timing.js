'use strict';

// How fast the page answers on a 2 MP chart: a sample chart scaled up 3.6 times
// (1728 x 1152 pixels), opened in Debian's chromium; each change of a setting is timed
// from the change to the new points drawn (the page's own figure), with the server's
// trace and the in-page preview mask apart. Every value is new, so no change is answered
// from the page's traces of settings already seen. Prints medians of several changes.
//   node scripts/page-timing.js [--runs N]
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { PNG } = require('pngjs');
const { launchBrowser, startServer } = require('../test/browser/browser');

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 9;

function scaledChart(name, factor) {
  const source = PNG.sync.read(
    fs.readFileSync(path.join(__dirname, '..', 'examples', 'charts', name)),
  );
  const out = new PNG({
    width: Math.round(source.width * factor),
    height: Math.round(source.height * factor),
  });
  for (let y = 0; y < out.height; y++) {
    for (let x = 0; x < out.width; x++) {
      const from = (Math.floor(y / factor) * source.width + Math.floor(x / factor)) * 4;
      source.data.copy(out.data, (y * out.width + x) * 4, from, from + 4);
    }
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'plotsift-timing-')), name);
  fs.writeFileSync(file, PNG.sync.write(out));
  return { file, width: out.width, height: out.height };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

async function timeChanges(page, label, values, change, masks = true) {
  const rows = [];
  for (const value of values) {
    const before = await page.evaluate(() => window.plotsift.timing?.generation ?? 0);
    await change(value);
    await page.waitForFunction(
      (g) => (window.plotsift.timing?.generation ?? 0) > g && !window.plotsift.tracing,
      before,
    );
    rows.push(
      await page.evaluate(() => ({ ...window.plotsift.timing, mask: window.plotsift.maskMs })),
    );
  }
  const pick = (key) => median(rows.map((row) => row[key] ?? NaN)).toFixed(1);
  console.log(
    `${label.padEnd(34)} ${pick('drawn').padStart(8)} ${pick('server').padStart(8)} ${(masks ? pick('mask') : '-').padStart(8)}` +
      `  ${rows[0].selected} px, ${rows[0].points} points`,
  );
}

async function main() {
  const { child, url } = await startServer();
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(url);
    const charts = [
      ['line.png', 'curves-fission', 3],
      ['scatter.png', 'points-fission', 3],
      ['bars-vertical.png', 'bar_vertical-fission', 3],
    ];
    console.log(
      `${'change (median of ' + runs + ')'.padEnd(15)}`.padEnd(34),
      'page ms',
      ' trace ms',
      ' mask ms',
    );
    for (const [name, mode, size] of charts) {
      const chart = scaledChart(name, 3.6);
      const started = performance.now();
      await page.setInputFiles('#open-file', chart.file);
      await page.waitForFunction(
        (file) => window.plotsift.image?.name === file && window.plotsift.timing,
        name,
      );
      const opened = performance.now() - started;
      await page.waitForFunction(
        () => !['running', undefined].includes(document.body.dataset.analyze),
      );
      await page.waitForFunction(() => !window.plotsift.tracing);
      const found = await page.evaluate(() => document.body.dataset.analyze);
      console.log(
        `${name} at ${chart.width} x ${chart.height} (${((chart.width * chart.height) / 1e6).toFixed(2)} MP): opened in ${opened.toFixed(0)} ms, ${found}`,
      );
      const sizes = Array.from({ length: runs }, (_, i) => String(size + i / 4));
      await page.selectOption('#mode', mode);
      await timeChanges(page, '  size, automatic selection', sizes, (v) => page.fill('#size', v));
      // A new colour needs a new mask from the colour model: the slow change of this path.
      const color = await page.evaluate(() => window.plotsift.state.series.color);
      const nudged = (step) =>
        `${color.slice(0, 5)}${((parseInt(color.slice(5), 16) + step) % 256).toString(16).padStart(2, '0')}`;
      const colors = Array.from({ length: runs }, (_, i) => nudged(i + 1));
      const setColor = (v) =>
        page.evaluate((c) => {
          const input = document.querySelector('#color');
          input.value = c;
          input.dispatchEvent(new Event('input', { bubbles: true }));
        }, v);
      await timeChanges(page, '  colour, automatic selection', colors, setColor);
      await timeChanges(page, '  (a last new colour)', [nudged(runs + 1)], setColor);
      await page.uncheck('#auto-selection');
      await page.waitForFunction(() => !window.plotsift.tracing);
      const tolerances = Array.from({ length: runs }, (_, i) => String(5 + i * 5));
      await timeChanges(page, '  tolerance', tolerances, (v) => page.fill('#tolerance-number', v));
      const moreSizes = sizes.map((v) => String(Number(v) + 1 / 8));
      await timeChanges(page, '  size', moreSizes, (v) => page.fill('#size', v), false);
    }
  } finally {
    await browser.close();
    child.kill('SIGINT');
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
