'use strict';

// The JavaScript API under hostile use: the OCR engine stopped mid-read, many calls at
// once on a large chart, misspelt and mistyped options, inputs echoed in messages, and
// traces that find nothing. Each case is a script run as a process of its own under a
// time limit and a memory cap; it prints one JSON line that the row checks.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { PNG } = require('pngjs');
const { runCapped } = require('./support/capped-process');
const { temporaryDir } = require('./support/temporary-dir');
const { Painter } = require('./support/paint-chart');

const root = path.join(__dirname, '..', '..');
const published = path.join(root, 'samples', 'published', 'mpl-markers-line.png');
const dir = temporaryDir('hostile-api');

// A plain chart: axes, a blue line, and two lone red pixels inside the plot area.
function speckChart() {
  const painter = new Painter(400, 300);
  painter.shade([40, 20, 41, 260], '#000000', () => true);
  painter.shade([40, 259, 380, 260], '#000000', () => true);
  painter.shade([60, 150, 360, 152], '#1f77b4', () => true);
  const image = painter.image();
  for (const [x, y] of [
    [200, 80],
    [300, 200],
  ])
    image.data.set([255, 0, 0, 255], (y * 400 + x) * 4);
  const png = new PNG({ width: 400, height: 300 });
  png.data.set(image.data);
  return PNG.sync.write(png);
}

// A 5000 x 4000 chart, 20 megapixels, one blue bar.
function largeChart() {
  const width = 5000;
  const height = 4000;
  const png = new PNG({ width, height });
  png.data.fill(255);
  for (let y = 2000; y < 2040; y++)
    for (let x = 500; x < 4500; x++) png.data.set([31, 119, 180, 255], (y * width + x) * 4);
  return PNG.sync.write(png, { deflateLevel: 1 });
}

// Bands of red blended over white at 30 % to 70 %, none within a JPEG's shades of red:
// the colour model takes every one as the series, the check of the colour's own pixels
// before the mask none. 300 x 300, white the most frequent colour.
function blendsChart() {
  const png = new PNG({ width: 300, height: 300 });
  png.data.fill(255);
  for (let y = 0; y < 300; y++)
    for (let x = 16; x < 300; x += 32) {
      const left = Math.round(255 * (0.7 - 0.1 * ((y >> 3) % 5)));
      for (let dx = 0; dx < 16 && x + dx < 300; dx++)
        png.data.set([255, left, left, 255], (y * 300 + x + dx) * 4);
    }
  return PNG.sync.write(png);
}

fs.writeFileSync(path.join(dir, 'specks.png'), speckChart());
fs.writeFileSync(path.join(dir, 'blends.png'), blendsChart());
fs.writeFileSync(path.join(dir, 'large.png'), largeChart());

// Each script ends with print(value): one JSON line on stdout.
const prelude = `const p = require(${JSON.stringify(root)});
const print = (value) => console.log(JSON.stringify(value));
const caught = (promise) => promise.then(() => null, (e) => ({ name: e.name, code: e.code, message: e.message }));
const chart = ${JSON.stringify(published)};
const pixels = { xAxis: null, yAxis: null };
`;

// [label, script, check(value)]
const cases = [
  [
    'stopOcr() during readAxes, then readAxes again',
    `(async () => {
      const image = await p.readImage(chart);
      const first = p.readAxes(image);
      await new Promise((resolve) => setTimeout(resolve, 200));
      await p.stopOcr();
      const again = await p.readAxes(image);
      print({ first: Boolean(await first), again: again.x !== undefined });
    })();`,
    (value) => assert.deepStrictEqual(value, { first: true, again: true }),
  ],
  [
    'stopOcr() after each of 20 digitize calls at once',
    `(async () => {
      const calls = Array.from({ length: 20 }, () => p.digitize(chart, { color: '#1f77b4' }).then(() => p.stopOcr()));
      const settled = await Promise.allSettled(calls);
      print(settled.map((s) => s.status));
    })();`,
    (value) => assert.deepStrictEqual(value, Array(20).fill('fulfilled')),
  ],
  [
    '64 digitize calls at once on a 20-megapixel chart',
    `(async () => {
      const options = { color: '#1f77b4', mode: 'bar_vertical-fission', tolerance: 0, ...pixels };
      const all = await Promise.all(Array.from({ length: 64 }, () => p.digitize('large.png', options)));
      print(all.map((r) => r.x.length));
    })();`,
    (value) => assert.deepStrictEqual(value, Array(64).fill(1)),
  ],
  [
    'blends far from the colour, more of them than maxSelected, under the colour model',
    `caught(p.digitize('blends.png', { color: '#ff0000', maxSelected: 1000, ...pixels })).then(print);`,
    (value) =>
      assert.deepStrictEqual(value, {
        name: 'RangeError',
        code: 'ERR_LIMIT',
        message:
          'plotsift: maxSelected is 1000 pixels, and the series holds more pixels than that; give a region, or raise maxSelected',
      }),
  ],
  [
    'a misspelt option',
    `caught(p.digitize(chart, { colour: '#1f77b4', ...pixels })).then(print);`,
    (value) =>
      assert.deepStrictEqual(value, {
        name: 'TypeError',
        code: 'ERR_OPTION',
        message: 'colour: unknown option; did you mean color?',
      }),
  ],
  [
    'a misspelt option of readImage',
    `caught(p.readImage(chart, { maxPixel: 10 })).then(print);`,
    (value) =>
      assert.deepStrictEqual(value, {
        name: 'TypeError',
        code: 'ERR_OPTION',
        message: 'maxPixel: unknown option; did you mean maxPixels?',
      }),
  ],
  [
    'a string "true" for logY',
    `caught(p.digitize(chart, { color: '#1f77b4', logY: 'true', ...pixels })).then(print);`,
    (value) => assert.match(value.message, /^logY must be true or false; got "true"$/),
  ],
  [
    'a colour of a million characters',
    `caught(p.digitize(chart, { color: 'a'.repeat(1e6), ...pixels })).then(print);`,
    (value) => {
      assert.strictEqual(value.code, 'ERR_OPTION');
      assert.ok(value.message.length < 200, value.message.slice(0, 300));
      assert.match(value.message, /"a{60}"\.\.\. \(1000000 characters\)/);
    },
  ],
  [
    'a region entirely outside the image',
    `p.digitize(chart, { color: '#1f77b4', region: [5000, 5000, 6000, 6000], ...pixels }).then((r) => print({ points: r.x.length, warnings: r.warnings }));`,
    (value) => {
      assert.strictEqual(value.points, 0);
      assert.match(
        value.warnings[0],
        /^the region \[5000, 5000, 6000, 6000\] lies outside the image \(640 x 480 pixels\)/,
      );
    },
  ],
  [
    'a colour whose only pixels are specks',
    `p.digitize('specks.png', { color: '#ff0000', ...pixels }).then((r) => print({ points: r.x.length, warnings: r.warnings }));`,
    (value) => {
      assert.strictEqual(value.points, 0);
      assert.match(
        value.warnings[0],
        /^the 2 pixels of the colour #ff0000 in the plot area are specks/,
      );
    },
  ],
  [
    'a mode that finds no shape of its kind',
    `p.digitize(chart, { color: '#1f77b4', mode: 'points-fission', ...pixels }).then((r) => print({ points: r.x.length, warnings: r.warnings }));`,
    (value) => {
      assert.strictEqual(value.points, 0);
      assert.match(
        value.warnings[0],
        /^the 1639 pixels selected form no marker \(mode points-fission\); try another mode, or leave the mode open$/,
      );
    },
  ],
  [
    'no colour on a chart without series',
    `p.digitize('specks.png', { region: [0, 0, 10, 10], ...pixels }).then((r) => print({ series: r.series.map((s) => s.x.length), warnings: r.warnings }));`,
    (value) => {
      assert.ok(value.series.every((n) => n === 0));
      assert.ok(value.warnings.length > 0, 'says why');
    },
  ],
];

test('hostile use of the API', async (t) => {
  for (const [label, script, check] of cases) {
    await t.test(label, async () => {
      const file = path.join(dir, 'case.js');
      fs.writeFileSync(file, `${prelude}${script}\n`);
      const result = await runCapped('exec "$NODE" case.js', dir);
      assert.strictEqual(result.stopped, null, label);
      assert.strictEqual(result.code, 0, result.stderr);
      assert.strictEqual(result.stderr, '');
      check(JSON.parse(result.stdout));
    });
  }
});
