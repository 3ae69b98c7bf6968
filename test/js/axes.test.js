'use strict';

// Axes read from the image: label texts to numbers, tick marks found on small drawn
// frames, the fit that drops a misread label and refuses what does not agree, and the whole
// path on sample charts through readAxes, digitize and the command (and with the network
// shut off for the OCR engine).
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { readAxes, stopOcr, digitize } = require('../..');
const addon = require('../../lib/addon');
const { parseLabelNumber, parseAxisOffset } = require('../../lib/axes/label-number');
const { fitAxis } = require('../../lib/axes/axis-fit');
const { splitRaisedTail } = require('../../lib/axes/raised-tail');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples', 'published');

// [text as read, value or null]
const labelTexts = [
  ['0', 0],
  ['−1.5', -1.5],
  ['-0.25', -0.25],
  ['—2', -2],
  ['1,000', 1000],
  ['1,234.5', 1234.5],
  ['12,5', 12.5],
  ['1 000 000', 1000000],
  ['50%', 50],
  ['1e3', 1000],
  ['2.5E-03', 0.0025],
  ['1.5×10^4', 15000],
  ['2.0x10^-4', 0.0002],
  ['10^4', 10000],
  ['10⁴', 10000],
  ['10⁻²', 0.01],
  ['O.5', 0.5],
  ['l0', 10],
  ['Jan', null],
  ['F1', null],
  // A leading zero is a decimal point the OCR lost (0.5 read 05).
  ['05', null],
  ['-012', null],
  ['', null],
  ['1.2.3', null],
];

test('label texts to numbers', () => {
  for (const [text, value] of labelTexts) {
    const parsed = parseLabelNumber(text);
    assert.deepStrictEqual(parsed && parsed.value, value, JSON.stringify(text));
  }
});

test('scale and offset labels', () => {
  const cases = [
    ['1e6', { multiplier: 1e6, offset: 0 }],
    ['1e−5', { multiplier: 1e-5, offset: 0 }],
    ['e-5', { multiplier: 1e-5, offset: 0 }],
    ['×10⁶', { multiplier: 1e6, offset: 0 }],
    ['+1e6', { multiplier: 1, offset: 1e6 }],
    ['1e3+2.5e2', { multiplier: 1e3, offset: 250 }],
    ['Time (s)', null],
  ];
  for (const [text, expected] of cases)
    assert.deepStrictEqual(parseAxisOffset(text), expected, text);
});

// A white chart with a black frame from (40, 20) to (240, 140), the given tick columns
// below the bottom spine and rows left of the left one; a tick at a fractional position is
// drawn anti-aliased over two pixels.
function frameImage(xTicks, yTicks, tickLength) {
  const width = 260;
  const height = 170;
  const data = new Uint8Array(width * height * 4).fill(255);
  const ink = (x, y, coverage = 1) => {
    const i = (y * width + x) * 4;
    const level = Math.round(255 * (1 - coverage));
    data[i] = data[i + 1] = data[i + 2] = Math.min(data[i], level);
  };
  for (let x = 40; x <= 240; ++x) (ink(x, 20), ink(x, 140));
  for (let y = 20; y <= 140; ++y) (ink(40, y), ink(240, y));
  const stroke = (position, length, draw) => {
    const whole = Math.floor(position);
    const part = position - whole;
    for (let d = 1; d <= length; ++d) {
      draw(whole, d, 1 - part);
      if (part > 0) draw(whole + 1, d, part);
    }
  };
  for (const [p, length] of xTicks)
    stroke(p, length ?? tickLength, (x, d, c) => ink(x, 140 + d, c));
  for (const [p, length] of yTicks) stroke(p, length ?? tickLength, (y, d, c) => ink(40 - d, y, c));
  return { width, height, data };
}

test('tick marks along the spines, to a tenth of a pixel', () => {
  const xTicks = [[80], [120.3], [160.5], [200.8]];
  const minor = [
    [100, 2],
    [140, 2],
  ];
  const image = frameImage([...xTicks, ...minor], [[50], [80.25], [110]], 5);
  const layout = addon.chartAnalysis(image, { colors: [] }).layout.axes;
  assert.deepStrictEqual(
    [layout.frame.x0, layout.frame.y0, layout.frame.x1, layout.frame.y1],
    [40, 20, 240, 140],
  );
  const [bottom, left] = layout.sides;
  const long = bottom.ticks.filter((t) => t.length === 5).map((t) => t.position);
  assert.strictEqual(long.length, 4);
  long.forEach((p, i) => assert.ok(Math.abs(p - xTicks[i][0]) <= 0.05, `x tick ${p}`));
  assert.deepStrictEqual(
    bottom.ticks.filter((t) => t.length === 2).map((t) => t.position),
    [100, 140],
  );
  assert.ok(bottom.ticks.every((t) => t.outward));
  const rows = left.ticks.map((t) => t.position);
  [50, 80.25, 110].forEach((p, i) => assert.ok(Math.abs(rows[i] - p) <= 0.05, `y tick ${rows[i]}`));
});

test('without tick marks, evenly spaced gridlines stand for the ticks', () => {
  // Light grey lines across the plot at x = 90.5 (two half-covered columns), 140 and 190.
  const image = frameImage([], [], 0);
  const grey = (x, y, level) => {
    const i = (y * image.width + x) * 4;
    image.data[i] = image.data[i + 1] = image.data[i + 2] = level;
  };
  for (let y = 21; y < 140; ++y) {
    (grey(90, y, 216), grey(91, y, 216), grey(140, y, 176), grey(190, y, 176));
  }
  const layout = addon.chartAnalysis(image, { colors: [] }).layout.axes;
  assert.strictEqual(layout.sides[0].ticks.length, 0);
  const found = layout.gridlines.x;
  assert.strictEqual(found.length, 3);
  [90.5, 140, 190].forEach((p, i) =>
    assert.ok(Math.abs(found[i] - p) <= 0.05, `gridline ${found[i]}`),
  );
  assert.deepStrictEqual(layout.gridlines.y, []);
});

test('an x axis line alone reaches up to the gridlines above it', () => {
  // Only the bottom spine (row 140, x 40..240) and light gridlines at rows 30, 67 and 104.
  const width = 260;
  const height = 170;
  const data = new Uint8Array(width * height * 4).fill(255);
  const paint = (x, y, level) => data.fill(level, (y * width + x) * 4, (y * width + x) * 4 + 3);
  for (let x = 40; x <= 240; ++x) {
    paint(x, 140, 0);
    for (const y of [30, 67, 104]) paint(x, y, 217);
  }
  const layout = addon.chartAnalysis({ data, width, height }, { colors: [] }).layout.axes;
  assert.deepStrictEqual([layout.frame.y0, layout.frame.y1], [30, 140]);
  assert.deepStrictEqual(layout.gridlines.y, [67, 104]);
});

// A label box as wide as a long image row: more ink columns than a call's arguments can
// hold, where a spread into Math.max overflowed the stack. Glyphs on the baseline
// throughout, so no raised tail.
test('a label box 150000 pixels wide splits without overflowing', () => {
  const width = 150000;
  const image = { width, height: 10, data: new Uint8Array(width * 10 * 4).fill(255) };
  for (let x = 0; x < width; x++) image.data.fill(0, (8 * width + x) * 4, (8 * width + x) * 4 + 3);
  const box = { x0: 0, y0: 0, x1: width - 1, y1: 9 };
  assert.deepStrictEqual(splitRaisedTail(image, 255, box), { base: box, exponent: null });
});

test('the fit drops a misread label and refuses what does not agree', () => {
  const linear = (values, texts) =>
    values.map((v, i) => ({ pixel: 100 + 50 * i, text: texts?.[i] ?? String(v), value: v }));
  const misread = fitAxis(linear([0, 2, 4, 77, 8, 10], ['0', '2', '4', '77', '8', '10']));
  assert.strictEqual(misread.scale, 'linear');
  assert.deepStrictEqual(
    misread.rejected.map((r) => r.text),
    ['77'],
  );
  const [[p1, v1], [p2, v2]] = misread.calibration;
  assert.ok(Math.abs(p1 - 100) < 1e-9 && v1 === 0 && Math.abs(p2 - 350) < 1e-9 && v2 === 10);

  const decades = fitAxis(linear([1, 10, 100, 1000]));
  assert.strictEqual(decades.scale, 'log');
  const inverted = fitAxis(linear([10, 8, 6, 4]));
  assert.deepStrictEqual(inverted.calibration, [
    [100, 10],
    [250, 4],
  ]);

  const refusals = [
    ['two numbers', linear([0, 1, null, null], ['0', '1', '?', '']), /only 2 of 4/],
    ['no labels', [], /no tick labels/],
    ['labels that disagree', linear([0, 5, 1, 7, 2, 9]), /disagree/],
    ['exponents read on the line', linear([100, 101, 102, 103]), /powers of ten/],
  ];
  for (const [label, ticks, reason] of refusals) {
    const fit = fitAxis(ticks);
    assert.strictEqual(fit.calibration, null, label);
    assert.match(fit.reason, reason, label);
  }
});

test('an axis whose labels cannot be read is refused, saying why', async () => {
  // Ticks but no labels at all, then labels that are solid blocks, not text.
  const bare = frameImage([[80], [120], [160], [200]], [[50], [80], [110]], 5);
  const read = await readAxes(bare);
  for (const axis of [read.x, read.y]) {
    assert.strictEqual(axis.calibration, null);
    assert.strictEqual(axis.confident, false);
    assert.match(axis.reason, /no tick labels found/);
  }
  const blocks = frameImage([[80], [120], [160], [200]], [], 5);
  for (const x of [80, 120, 160, 200]) {
    for (let y = 150; y < 158; ++y) {
      for (let u = x - 3; u <= x + 3; ++u)
        blocks.data.fill(0, (y * 260 + u) * 4, (y * 260 + u) * 4 + 3);
    }
  }
  await assert.rejects(readAxes({ width: 2, height: 2, data: new Uint8Array(3) }), {
    name: 'TypeError',
    option: 'source',
  });
  const blocked = await readAxes(blocks);
  assert.strictEqual(blocked.x.calibration, null);
  assert.match(blocked.x.reason, /tick labels/);
});

// Value at a pixel by a two-point calibration, in decades for a log axis.
function valueAt(calibration, log, pixel) {
  const f = log ? Math.log10 : (v) => v;
  const [[p1, v1], [p2, v2]] = calibration;
  return f(v1) + ((pixel - p1) / (p2 - p1)) * (f(v2) - f(v1));
}

test('sample charts: linear, log, inverted, scale label, categories', async () => {
  const charts = [
    'mpl-negative-decimals.png',
    'mpl-loglog.png',
    'mpl-inverted-x-q90.jpg',
    'mpl-sci-bars.png',
  ];
  for (const name of charts) {
    const truth = require(path.join(samples, name.replace(/\.(png|jpg)$/, '.json')));
    const read = await readAxes(path.join(samples, name));
    for (const axis of ['x', 'y']) {
      const want = truth.axes[axis];
      const got = read[axis];
      assert.strictEqual(got.scale, want.scale, `${name} ${axis}`);
      assert.ok(got.confident, `${name} ${axis}: ${got.reason}`);
      const log = want.scale === 'log';
      const first = want.ticks[0];
      const last = want.ticks[want.ticks.length - 1];
      const span =
        valueAt(
          [
            [first.pixel, first.value],
            [last.pixel, last.value],
          ],
          log,
          want.pixelRange[1],
        ) -
        valueAt(
          [
            [first.pixel, first.value],
            [last.pixel, last.value],
          ],
          log,
          want.pixelRange[0],
        );
      for (const end of want.pixelRange) {
        const truthValue = valueAt(
          [
            [first.pixel, first.value],
            [last.pixel, last.value],
          ],
          log,
          end,
        );
        const error = Math.abs(valueAt(got.calibration, log, end) - truthValue) / Math.abs(span);
        assert.ok(
          error < 0.002,
          `${name} ${axis} at pixel ${end}: ${(100 * error).toFixed(3)} % of the span`,
        );
      }
    }
  }
  const months = await readAxes(path.join(samples, 'mpl-bars-months.png'));
  assert.strictEqual(months.x.scale, 'category');
  assert.ok(months.x.ticks.some((t) => t.text === 'Jan'));
});

test('labels are read offline: no socket, no fetch', () => {
  const script = `
    const { readAxes, stopOcr } = require(${JSON.stringify(path.join(__dirname, '..', '..'))});
    readAxes(${JSON.stringify(path.join(samples, 'mpl-log-y.png'))}).then(async (axes) => {
      process.stdout.write(JSON.stringify([axes.x.scale, axes.y.scale, axes.y.confident]));
      await stopOcr();
    });`;
  const preload = path.join(__dirname, 'support', 'no-network.js');
  const out = execFileSync(process.execPath, ['-r', preload, '-e', script], { encoding: 'utf8' });
  assert.deepStrictEqual(JSON.parse(out), ['linear', 'log', true]);
});

test('digitize reads the axes it is not given, and given axes win', async () => {
  const file = path.join(samples, 'mpl-markers-line.png');
  const truth = require(path.join(samples, 'mpl-markers-line.json'));
  const auto = await digitize(file, { color: '#1f77b4' });
  assert.strictEqual(auto.calibration.x.source, 'auto');
  assert.strictEqual(auto.calibration.y.source, 'auto');
  // Every marker's value, read through the automatic calibration, lies within 1 % of the
  // span from a true marker (the line's points in between are not checked).
  const [xSpan, ySpan] = ['x', 'y'].map((a) =>
    Math.abs(truth.axes[a].dataRange[1] - truth.axes[a].dataRange[0]),
  );
  for (const p of truth.series[0].points) {
    const near = auto.x.some(
      (x, i) => Math.abs(x - p.x) < 0.01 * xSpan && Math.abs(auto.y[i] - p.y) < 0.01 * ySpan,
    );
    assert.ok(near, `no point near (${p.x}, ${p.y})`);
  }
  const xAxis = [
    [100, 0],
    [200, 1],
  ];
  const given = await digitize(file, { color: '#1f77b4', xAxis, yAxis: null });
  assert.strictEqual(given.calibration.x.source, 'given');
  assert.strictEqual(given.calibration.y.source, 'none');
  given.pixelX.forEach((px, i) => assert.ok(Math.abs(given.x[i] - (px - 100) / 100) < 1e-9));
  assert.deepStrictEqual(Array.from(given.y), Array.from(given.pixelY));
});

test('the command prints data values and the calibration it read', () => {
  const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
  const file = path.join(samples, 'mpl-bars-months.png');
  const run = (...args) =>
    spawnSync(process.execPath, [bin, 'trace', file, '--color', '#1f77b4', ...args], {
      encoding: 'utf8',
    });
  const auto = run();
  assert.strictEqual(auto.status, 0, auto.stderr);
  const lines = auto.stderr.trim().split('\n');
  assert.match(lines[0], /x: categories "Jan", "Feb"/);
  assert.match(
    lines[1],
    /y: linear from \d+ labelled ticks, pixel [\d.]+ = \d+ \.\.\. pixel [\d.]+ = \d+, residual [\d.]+ px/,
  );
  const rows = auto.stdout.trim().split('\n');
  assert.strictEqual(rows[0], 'x,y,label');
  assert.match(rows[1], /,Jan$/);
  const pixels = run('--x-axis', 'pixels', '--y-axis', 'pixels');
  assert.strictEqual(pixels.stderr, '');
  assert.strictEqual(pixels.stdout.split('\n')[0], 'x,y');
});
