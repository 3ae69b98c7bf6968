'use strict';

// The page in a real browser (Debian's chromium, driven by playwright-core): open a
// sample chart, calibrate by clicking its ticks, pick the series by clicking on it,
// check the overlay, leave a marker out, drag a point, undo it, export CSV against the
// chart's truth, and save a project that `plotsift trace --project` turns into the
// same numbers. Each step's time goes to the test's diagnostics.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { launchBrowser, startServer, screenOf, openPage, bin } = require('./browser');
const { loadCharts, problems } = require('../../examples/charts/truth');
const { parsePoints } = require('../../lib/output/format');
const { temporaryDir } = require('../js/support/temporary-dir');

const chart = loadCharts().find((one) => one.name === 'scatter');

async function timed(t, label, step) {
  const started = performance.now();
  const result = await step();
  t.diagnostic(`${label}: ${Math.round(performance.now() - started)} ms`);
  return result;
}

test('a chart digitized by eye in the browser', async (t) => {
  const { page, errors } = await openPage(t);

  const screen = (px, py) => screenOf(page, px, py);
  const clickPixel = async (px, py) => page.mouse.click(...(await screen(px, py)));
  const pointCount = () => page.locator('#status').getAttribute('data-points').then(Number);
  const tableRows = async () =>
    (await page.locator('#points-table tbody tr').allTextContents()).length;
  const download = async (key) => {
    const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press(key)]);
    return fs.readFileSync(await file.path(), 'utf8');
  };

  // Every control has a name a screen reader can say: its label, its text or aria-label.
  const unnamed = await page.evaluate(() =>
    [...document.querySelectorAll('button, input, select, canvas[tabindex]')]
      .filter(
        (el) => !(el.labels?.length || el.getAttribute('aria-label') || el.textContent.trim()),
      )
      .map((el) => el.id || el.outerHTML.slice(0, 60)),
  );
  assert.deepStrictEqual(unnamed, []);

  await timed(t, 'open the chart (upload, decode, pixels back, first trace)', async () => {
    await page.setInputFiles('#open-file', chart.imagePath);
    await page.locator('#status[data-points]').waitFor();
  });

  await timed(t, 'analyse the chart: the series and the settings chosen for it', async () => {
    await page.waitForFunction(() => document.body.dataset.analyze !== 'running');
  });
  assert.strictEqual(await page.evaluate(() => document.body.dataset.analyze), '1 series');
  assert.strictEqual(await page.locator('#color-text').textContent(), chart.color);
  // The mode is left to the analysis, as the command leaves it, and the page shows its choice.
  assert.strictEqual(await page.inputValue('#mode'), '');
  // The series the analysis found is traced after the analysis answers.
  await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  assert.strictEqual(await page.textContent('#mode option[value=""]'), `automatic: ${chart.mode}`);
  assert.strictEqual(await page.isChecked('#auto-selection'), true);
  await timed(t, 'read the axes from the image (ticks, labels by OCR)', async () => {
    await page.waitForFunction(() => document.body.dataset.axes !== 'running');
  });
  assert.strictEqual(await page.evaluate(() => document.body.dataset.axes), 'read x y');
  assert.match(
    await page.textContent('#axes-note'),
    /read from the image: x: linear from \d+ labelled ticks/,
  );

  // Correct the automatic axes by hand, as a user who checks them by eye would.
  await timed(t, 'calibrate by clicking four ticks and typing their values', async () => {
    const ticks = [
      ['1', 60, 285, '#x0-value', '0'],
      ['2', 460, 285, '#x1-value', '10'],
      ['3', 56, 280, '#y0-value', '0'],
      ['4', 56, 40, '#y1-value', '100'],
    ];
    for (const [key, px, py, input, value] of ticks) {
      await page.locator('#view').focus();
      await page.keyboard.press(key);
      await clickPixel(px, py);
      await page.locator(input).fill(value);
    }
    await page.locator('#axes-note', { hasText: 'Both axes calibrated' }).waitFor();
  });

  await timed(t, 'pick the series with the eyedropper and choose the mode', async () => {
    await page.locator('#view').focus();
    await page.keyboard.press('i');
    await clickPixel(80, 251);
    assert.strictEqual(await page.locator('#color-text').textContent(), chart.color);
    await page.selectOption('#mode', chart.mode);
    // The automatic trace may have given as many points: the new one must be in.
    await page.waitForFunction(
      (n) =>
        !window.plotsift.tracing &&
        window.plotsift.points() !== null &&
        Number(document.querySelector('#status').dataset.points) === n,
      chart.data.length,
    );
  });

  // The overlay: every found point is drawn over the chart where its marker is.
  const pixelsOfPoints = await page.evaluate(() => window.plotsift.state.points);
  assert.strictEqual(pixelsOfPoints.length, chart.data.length);
  const drawn = await page.evaluate((points) => {
    const canvas = document.querySelector('#view');
    const ctx = canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    return points.map(([px, py]) => {
      const [sx, sy] = window.plotsift.view.toScreen(px, py);
      return Array.from(
        ctx.getImageData(Math.round(sx * ratio), Math.round(sy * ratio), 1, 1).data,
      );
    });
  }, pixelsOfPoints);
  for (const rgba of drawn) assert.deepStrictEqual(rgba, [0, 183, 255, 255]);

  const csv = await timed(t, 'export CSV', () => download('e'));
  assert.deepStrictEqual(problems(chart, parsePoints(csv)), []);
  assert.strictEqual(await tableRows(), chart.data.length);

  await timed(t, 'draw an exclusion over one marker, then undo it', async () => {
    await page.keyboard.press('x');
    const [x0, y0] = await screen(70, 240);
    const [x1, y1] = await screen(90, 262);
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    await page.mouse.move(x1, y1, { steps: 4 });
    await page.mouse.up();
    await page.waitForFunction(
      (n) => Number(document.querySelector('#status').dataset.points) === n,
      chart.data.length - 1,
    );
    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => window.plotsift.state.exclude.length === 0);
    assert.strictEqual(await tableRows(), chart.data.length);
  });

  const dragged = await timed(t, 'drag one point 24 screen pixels up', async () => {
    const [px, py] = pixelsOfPoints[3];
    const [sx, sy] = await screen(px, py);
    await page.mouse.move(sx, sy);
    await page.mouse.down();
    await page.mouse.move(sx, sy - 24, { steps: 5 });
    await page.mouse.up();
    return download('e');
  });
  const before = csv.trim().split('\n');
  const after = dragged.trim().split('\n');
  const changed = after.map((line, i) => line !== before[i]);
  assert.deepStrictEqual(
    changed.map((c, i) => (c ? i : -1)).filter((i) => i >= 0),
    [4],
  );
  const scale = await page.evaluate(() => window.plotsift.view.scale);
  const rise = parsePoints(dragged).y[3] - parsePoints(csv).y[3];
  assert.ok(Math.abs(rise - (24 / scale) * (100 / 240)) < 0.05, `moved by ${rise}`);
  await page.keyboard.press('Control+z');
  assert.strictEqual(await download('e'), csv);
  await page.keyboard.press('Control+Shift+z');
  assert.strictEqual(await download('e'), dragged);

  const dir = temporaryDir('page');
  const projectFile = path.join(dir, 'scatter.plotsift.json');
  fs.writeFileSync(projectFile, await timed(t, 'save the project', () => download('s')));
  // The automatic selection is saved as such, and the command makes the same choice; the
  // dragged point is saved too, and the command prints it where the page has it.
  assert.strictEqual(JSON.parse(fs.readFileSync(projectFile, 'utf8')).series[0].tolerance, null);
  const traced = spawnSync(
    process.execPath,
    [bin, 'trace', chart.imagePath, '--project', projectFile],
    {
      encoding: 'utf8',
    },
  );
  assert.strictEqual(traced.stderr, '');
  assert.strictEqual(traced.stdout, dragged);

  await timed(t, 'retrace after a tolerance change', async () => {
    await page.uncheck('#auto-selection');
    await page.locator('#tolerance-number').fill('40');
    await page.waitForFunction(() => window.plotsift.state.series.tolerance === 40);
    await page.locator('#status[data-points]').waitFor();
  });
  t.diagnostic(
    `page's own figure, change to points drawn: ${await page.locator('#status').getAttribute('data-ms')} ms`,
  );
  assert.strictEqual(await pointCount(), chart.data.length);

  assert.deepStrictEqual(errors, []);
});

// Sends a file to the page as a drop on the chart or a paste, as a browser delivers them.
function deliver(page, file, how) {
  const bytes = fs.readFileSync(file).toString('base64');
  return page.evaluate(
    ([b64, name, kind]) => {
      const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], name, { type: 'image/png' }));
      const event =
        kind === 'drop'
          ? new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true })
          : new ClipboardEvent('paste', {
              clipboardData: transfer,
              bubbles: true,
              cancelable: true,
            });
      document.querySelector(kind === 'drop' ? '#viewport' : 'body').dispatchEvent(event);
    },
    [bytes, path.basename(file), how],
  );
}

test('a file dropped before the session answers leaves the page in place', async (t) => {
  const { child, url } = await startServer();
  t.after(() => child.kill('SIGINT'));
  const browser = await launchBrowser();
  t.after(() => browser.close());
  const page = await browser.newPage();
  let answer;
  const held = new Promise((resolve) => (answer = resolve));
  await page.route('**/api/session', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(url);
  const cancelled = await page.evaluate(() =>
    ['dragover', 'drop'].map((type) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['x'], 'chart.png', { type: 'image/png' }));
      const event = new DragEvent(type, {
        dataTransfer: transfer,
        bubbles: true,
        cancelable: true,
      });
      return !document.querySelector('#viewport').dispatchEvent(event);
    }),
  );
  assert.deepStrictEqual(cancelled, [true, true]);
  assert.strictEqual(await page.evaluate(() => window.plotsift), undefined);
  answer();
  await page.waitForFunction(() => window.plotsift !== undefined);
});

test('keyboard, drop, paste, clipboard and project files', async (t) => {
  const logChart = loadCharts().find((one) => one.name === 'scatter-log');
  const { child, url } = await startServer();
  t.after(() => child.kill('SIGINT'));
  const browser = await launchBrowser();
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 1400, height: 820 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  // The page takes files once it has its session from the server.
  await page.waitForFunction(() => window.plotsift !== undefined);
  const points = () => page.evaluate(() => window.plotsift.state.points?.length ?? 0);
  const rows = () => page.evaluate(() => window.plotsift.rows());
  const columns = (list) => ({ x: list.map((r) => r[0]), y: list.map((r) => r[1]) });

  // The automatic axes accepted as they are: a log y axis, read from its labels, and the
  // markers of the first series where the chart's truth has them (0.05 in x, 5 % in y:
  // about 2 px on this chart's axes).
  const logY = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-log-y.png');
  await deliver(page, logY, 'drop');
  await page.waitForFunction((name) => window.plotsift.image?.name === name, 'mpl-log-y.png');
  await page.waitForFunction(() => document.body.dataset.axes === 'read x y');
  assert.strictEqual(await page.isChecked('#log-y'), true);
  await page.waitForFunction(() => !window.plotsift.tracing && window.plotsift.points() !== null);
  const automatic = await rows();
  const shown = await page.evaluate(() => window.plotsift.series.color);
  const truth = require('../../samples/published/mpl-log-y.json').series;
  const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const off = (one) => Math.hypot(...rgb(one.color).map((v, i) => v - rgb(shown)[i]));
  const [nearest] = [...truth].sort((a, b) => off(a) - off(b));
  for (const { x, y } of nearest.points) {
    const near = automatic.some(
      ([rx, ry]) => Math.abs(rx - x) < 0.05 && Math.abs(ry / y - 1) < 0.05,
    );
    assert.ok(near, `no point near the marker at ${x}, ${y}`);
  }

  await deliver(page, logChart.imagePath, 'drop');
  await page.waitForFunction((name) => window.plotsift.image?.name === name, 'scatter-log.png');
  await page.waitForFunction(() => !['running', undefined].includes(document.body.dataset.axes));

  // A project written by hand with the chart's own settings: log y, its series.
  const dir = temporaryDir('page');
  const project = path.join(dir, 'log.plotsift.json');
  fs.writeFileSync(
    project,
    JSON.stringify({
      plotsift: 'project',
      version: 1,
      xAxis: logChart.xAxis,
      yAxis: logChart.yAxis,
      logY: true,
      series: [{ color: logChart.color, mode: logChart.mode, size: logChart.size }],
    }),
  );
  await page.setInputFiles('#load-project', project);
  await page.waitForFunction(
    (n) =>
      window.plotsift.state.axes.x[0].at[0] === 60 && window.plotsift.state.points?.length === n,
    logChart.data.length,
  );
  const loaded = await rows();
  assert.deepStrictEqual(problems(logChart, columns(loaded)), []);
  assert.strictEqual(await page.isChecked('#log-y'), true);

  // Keyboard only: the Y2 mark moved with the arrows, put back; a point added and deleted.
  await page.locator('#view').focus();
  await page.keyboard.press('4');
  for (let i = 0; i < 18; i++) await page.keyboard.press('Shift+ArrowLeft');
  for (let i = 0; i < 12; i++) await page.keyboard.press('Shift+ArrowUp');
  await page.keyboard.press('Enter');
  const mark = await page.evaluate(() => window.plotsift.state.axes.y[1]);
  assert.deepStrictEqual(mark, { at: [60, 40], value: 10000 });
  assert.deepStrictEqual(await rows(), loaded, 'the same mark traces the same points');
  await page.locator('#view').focus();
  await page.keyboard.press('a');
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Enter');
  assert.strictEqual(await points(), logChart.data.length + 1);
  await page.keyboard.press('Delete');
  assert.strictEqual(await points(), logChart.data.length);
  await page.keyboard.press('Escape');
  await page.keyboard.press('n');
  await page.keyboard.press('Delete');
  assert.strictEqual(await points(), logChart.data.length - 1);
  await page.keyboard.press('Control+z');
  assert.strictEqual(await points(), logChart.data.length);

  // Zoom at the cursor keeps the pixel under it in place; 0 fits the chart again.
  const scale = () => page.evaluate(() => window.plotsift.view.scale);
  const fitted = await scale();
  const [cx, cy] = (await screenOf(page, 200, 150)).map(Math.round);
  const under = () =>
    page.evaluate(
      ([x, y]) => {
        const box = document.querySelector('#view').getBoundingClientRect();
        return window.plotsift.view.toPixel(x - box.left, y - box.top);
      },
      [cx, cy],
    );
  const before = await under();
  await page.mouse.move(cx, cy);
  await page.mouse.wheel(0, -400);
  await page.waitForFunction((s) => window.plotsift.view.scale > 2 * s, fitted);
  const after = await under();
  assert.ok(Math.hypot(after[0] - before[0], after[1] - before[1]) < 0.01, `${before} to ${after}`);
  await page.keyboard.press('0');
  assert.strictEqual(await scale(), fitted);

  await page.keyboard.press('c');
  await page.locator('#status', { hasText: 'copied' }).waitFor();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.strictEqual(copied.split('\n')[0], 'x\ty');
  assert.strictEqual(copied.trim().split('\n').length, logChart.data.length + 1);

  // A pasted image replaces the chart, with its own series, not the last chart's.
  await deliver(page, chart.imagePath, 'paste');
  await page.waitForFunction(() => window.plotsift.image?.name === 'pasted.png');
  await page.waitForFunction(() => document.body.dataset.analyze === '1 series');
  assert.strictEqual(await page.evaluate(() => window.plotsift.state.series.color), chart.color);
  assert.deepStrictEqual(errors, []);
});
