'use strict';

// The native entries as one toolkit: one image reader with one limit, one reading of a
// box, errors with codes, image bytes on a SharedArrayBuffer, and calls cut short when a
// worker thread stops.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const { PNG } = require('pngjs');
const addon = require('../../lib/addon');
const { pixelsOfColor, digitize, modes } = require('../..');

const red = [255, 0, 0];

function filled(width, height, [r, g, b] = red, data = new Uint8Array(width * height * 4)) {
  for (let i = 0; i < width * height; i++) data.set([r, g, b, 255], i * 4);
  return { width, height, data };
}

// Every entry that reads an image, called on it with a request that reads all of it.
const imageEntries = [
  ['selectPixels', (image) => addon.selectPixels(image, selectRequest(image, wholeBox(image)))],
  [
    'selectPixelsAsync',
    (image) => addon.selectPixelsAsync(image, selectRequest(image, wholeBox(image))),
  ],
  ['countColors', (image) => addon.countColors(image, { box: wholeBox(image), top: 4 })],
  ['chartAnalysis', (image) => addon.chartAnalysis(image, {})],
  ['chartAnalysisAsync', (image) => addon.chartAnalysisAsync(image, {})],
  ['analysisSeries', (image) => addon.analysisSeries(image, seriesRequest(wholeBox(image), []))],
  ['evidence', (image) => addon.evidence(image, evidenceRequest(image))],
];

function evidenceRequest(image) {
  const xs = Float64Array.of(0, image.width - 1);
  const ys = Float64Array.of(0, image.height - 1);
  return {
    kind: 'segments',
    inner: wholeBox(image),
    background: [255, 255, 255],
    color: red,
    xs,
    ys,
  };
}

function wholeBox({ width, height }) {
  return [0, 0, width - 1, height - 1];
}

function selectRequest(image, box) {
  return { color: red, tolerance: 0, box, maxSelected: image.width * image.height };
}

function chartRequest(box, leftOut) {
  return { colors: [red], tolerance: 0, box, leftOut };
}

function seriesRequest(box, leftOut) {
  const scene = { plotBackground: [255, 255, 255], inner: box };
  return { color: red, tolerance: 0, box, scene, leftOut };
}

test('every entry reads a 120000 x 8 image', async () => {
  const image = filled(120000, 8);
  for (const [name, call] of imageEntries) {
    await assert.doesNotReject(async () => call(image), name);
  }
});

// What digitize gives: the pixels of the points, or the code of its refusal.
async function outcome(call) {
  try {
    const { pixelX, pixelY } = await call();
    return { pixelX, pixelY };
  } catch (error) {
    return { code: error.code };
  }
}

test('digitize treats a 120000 x 8 chart alike with axes given and read', async () => {
  const png = new PNG({ width: 120000, height: 8 });
  png.data.fill(255);
  // A red zigzag: one pixel a column, down a row each column, eight rows a tooth.
  for (let x = 0; x < png.width; x++) png.data.set([255, 0, 0], ((x % 8) * png.width + x) * 4);
  const bytes = PNG.sync.write(png);
  const axes = {
    xAxis: [
      [0, 0],
      [10, 10],
    ],
    yAxis: [
      [0, 0],
      [1, 1],
    ],
  };
  const given = await outcome(() => digitize(bytes, { color: '#ff0000', ...axes }));
  const read = await outcome(() => digitize(bytes, { color: '#ff0000' }));
  assert.deepStrictEqual(read, given);
});

// Each entry with an Async form, called both ways on a small chart.
const paired = [
  ['selectPixels', (image) => [image, selectRequest(image, wholeBox(image))]],
  ['countColors', (image) => [image, { box: wholeBox(image), top: 4 }]],
  ['chartAnalysis', (image) => [image, { colors: [red], legends: true }]],
  ['analysisSeries', (image) => [image, seriesRequest(wholeBox(image), [])]],
  ['evidence', (image) => [image, evidenceRequest(image)]],
];

function smallChart() {
  const image = filled(40, 30, [255, 255, 255]);
  for (let x = 4; x < 36; x++) image.data.set(red, ((5 + (x % 7)) * 40 + x) * 4);
  return image;
}

test('each Async form resolves to what its synchronous form returns', async () => {
  const image = smallChart();
  for (const [name, args] of paired) {
    assert.deepStrictEqual(
      await addon[`${name}Async`](...args(image)),
      addon[name](...args(image)),
    );
  }
});

test('traceAsync resolves to the bits trace returns, mode by mode', async () => {
  const xs = Float64Array.from({ length: 400 }, (_, i) => (i * 7) % 53);
  const ys = Float64Array.from({ length: 400 }, (_, i) => Math.floor(i / 9) + (i % 3));
  for (const mode of modes) {
    const expected = addon.trace(xs, ys, xs.length, 2, mode, 0.05);
    const found = await addon.traceAsync(xs, ys, xs.length, 2, mode, 0.05);
    assert.strictEqual(found.length, expected.length, mode);
    found.forEach((value, i) => assert.ok(Object.is(value, expected[i]), `${mode} [${i}]`));
  }
});

test('the event loop turns while an Async entry runs', async () => {
  const image = filled(3000, 2000, [255, 255, 255]);
  let turns = 0;
  let pending = true;
  const count = () => {
    turns++;
    if (pending) setImmediate(count);
  };
  setImmediate(count);
  await addon.chartAnalysisAsync(image, {});
  pending = false;
  assert.ok(turns > 0, 'no turn of the event loop while the layout was found');
});

test('an Async form refuses a bad request at once, by code', () => {
  assert.throws(
    () => addon.analysisSeriesAsync(smallChart(), { color: [1, 2] }),
    (error) =>
      error instanceof TypeError && error.code === 'ERR_OPTION' && error.option === 'color',
  );
});

// Sides and pixel counts one past the limit; the bytes are never read.
const tooLarge = [
  ['a side past 2^28', { width: 2 ** 28 + 1, height: 0, data: new Uint8Array(0) }],
  ['more than 2^30 pixels', { width: 2 ** 15, height: 2 ** 15 + 1, data: new Uint8Array(4) }],
];

for (const [label, image] of tooLarge) {
  test(`every entry refuses an image with ${label}, by code`, () => {
    for (const [name, call] of imageEntries) {
      assert.throws(
        () => call(image),
        (error) =>
          error instanceof RangeError &&
          error.code === 'ERR_IMAGE_TOO_LARGE' &&
          /^plotsift: image of \d+ x \d+ pixels/.test(error.message),
        name,
      );
    }
  });
}

const badImages = [
  ['no object', 7, 'image'],
  ['fractional width', { width: 1.5, height: 1, data: new Uint8Array(8) }, 'image'],
  ['a Float32Array', { width: 1, height: 1, data: new Float32Array(4) }, 'image.data'],
  ['too few bytes', { width: 2, height: 2, data: new Uint8Array(15) }, 'image.data'],
];

for (const [label, image, option] of badImages) {
  test(`every entry refuses ${label} as ${option}`, () => {
    for (const [name, call] of imageEntries) {
      assert.throws(
        () => call(image),
        (error) =>
          error instanceof TypeError && error.code === 'ERR_OPTION' && error.option === option,
        name,
      );
    }
  });
}

// A box holds the pixels whose column and row lie between its corners, corners included.
const boxes = [
  ['inside', [1, 1, 3, 2]],
  ['negative corners', [-3, -2, 2, 1]],
  ['huge corners', [0, 0, 1e20, 1e20]],
  ['hugely negative corners', [-1e20, -1e20, 2, 1]],
  ['infinite corners', [-Infinity, -Infinity, Infinity, Infinity]],
  ['fractional corners', [0.5, 0.5, 2.5, 3.5]],
  ['reversed', [4, 3, 1, 0]],
  ['outside', [10, 10, 20, 20]],
  ['past the last column', [7.5, 0, 9, 5]],
];

const box8x6 = filled(8, 6);

function pixelsIn(image, [x0, y0, x1, y1], keep = (inside) => inside) {
  const xs = [];
  const ys = [];
  for (let y = 0; y < image.height; y++) {
    for (let x = 0; x < image.width; x++) {
      const inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      if (keep(inside)) (xs.push(x), ys.push(y));
    }
  }
  return { xs, ys };
}

const plain = ({ xs, ys }) => ({ xs: Array.from(xs), ys: Array.from(ys) });

// Each entry that takes a box, with the pixels it should then give.
const boxEntries = [
  [
    'selectPixels box',
    (box) => plain(addon.selectPixels(box8x6, selectRequest(box8x6, box))),
    (box) => pixelsIn(box8x6, box),
  ],
  [
    'countColors box',
    (box) => addon.countColors(box8x6, { box, top: 2 }).pixels[0] ?? 0,
    (box) => pixelsIn(box8x6, box).xs.length,
  ],
  [
    'analysisSeries box',
    (box) => plain(addon.analysisSeries(box8x6, seriesRequest(box, [])).pixels),
    (box) => pixelsIn(box8x6, box),
  ],
  [
    'chartAnalysis box',
    (box) => plain(addon.chartAnalysis(box8x6, chartRequest(box, [])).series[0].pixels),
    (box) => pixelsIn(box8x6, box),
  ],
  [
    'chartAnalysis leftOut',
    (box) =>
      plain(addon.chartAnalysis(box8x6, chartRequest(wholeBox(box8x6), [box])).series[0].pixels),
    (box) => pixelsIn(box8x6, box, (inside) => !inside),
  ],
  [
    'analysisSeries leftOut',
    (box) => plain(addon.analysisSeries(box8x6, seriesRequest(wholeBox(box8x6), [box])).pixels),
    (box) => pixelsIn(box8x6, box, (inside) => !inside),
  ],
];

for (const [entry, call, expected] of boxEntries) {
  test(`${entry}: each box holds the pixels between its corners`, () => {
    for (const [label, box] of boxes) assert.deepStrictEqual(call(box), expected(box), label);
  });

  test(`${entry}: a NaN corner is refused by code`, () => {
    assert.throws(
      () => call([0, NaN, 3, 3]),
      (error) => error instanceof RangeError && error.code === 'ERR_OPTION',
    );
  });
}

// Image bytes on a SharedArrayBuffer give what the same bytes on an ArrayBuffer give.
test('every entry reads image bytes on a SharedArrayBuffer', async () => {
  const own = filled(30, 20);
  for (let x = 5; x < 25; x++) own.data.set([0, 0, 255, 255], (10 * 30 + x) * 4);
  const shared = { ...own, data: new Uint8Array(new SharedArrayBuffer(own.data.length)) };
  shared.data.set(own.data);
  for (const [name, call] of imageEntries) {
    assert.deepStrictEqual(await call(shared), await call(own), name);
  }
  const options = { color: '#0000ff' };
  assert.deepStrictEqual(pixelsOfColor(shared, options), pixelsOfColor(own, options));
  assert.strictEqual(pixelsOfColor(shared, options).xs.length, 20);
});

const entry = path.join(__dirname, '..', '..');

// A library that stays loaded after its first worker ends runs no static initialiser
// for the next one: each must still find the module.
test('each build the loader may pick loads in workers one after another', async () => {
  const { localBuilds, prebuildPath } = require('../../lib/native/candidates');
  const builds = [...localBuilds, prebuildPath()].filter((file) => fs.existsSync(file));
  assert.ok(builds.length > 0);
  for (const file of builds) {
    for (let round = 0; round < 3; round++) {
      const source = `require(${JSON.stringify(file)}).trace([1], [2], 1, 1, 'histogram', 0);`;
      const worker = new Worker(source, { eval: true });
      const code = await new Promise((resolve, reject) => {
        worker.once('error', reject);
        worker.once('exit', resolve);
      });
      assert.strictEqual(code, 0, `${file}, worker ${round}`);
    }
  }
});

// Each worker calls `body` in a loop until it is stopped `delay` ms after it is busy.
function stoppedWorker(body, delay) {
  const source = `
const { parentPort, workerData } = require('node:worker_threads');
const plotsift = require(workerData.entry);
parentPort.postMessage('busy');
${body}`;
  return new Promise((resolve, reject) => {
    const worker = new Worker(source, { eval: true, workerData: { entry } });
    worker.once('message', () => setTimeout(() => worker.terminate(), delay));
    worker.once('error', reject);
    worker.once('exit', resolve);
  });
}

const selectionLoop = `
const width = 2000, height = 1000;
const data = new Uint8Array(width * height * 4).fill(255);
for (;;) plotsift.pixelsOfColor({ width, height, data }, { color: '#ffffff' });`;

const digitizeLoop = `
const file = require('node:path').join(workerData.entry, 'samples/published/gp-clusters.png');
const axes = { xAxis: [[76.68, 0], [607.045, 10]], yAxis: [[421.52, 0], [33.535, 10]] };
(async () => {
  for (;;) await plotsift.digitize(file, { color: '#9400d3', ...axes });
})();`;

test('workers stopped inside pixelsOfColor end alone', async () => {
  const delays = [5, 13, 29, 41, 53, 67, 71, 89];
  const codes = await Promise.all(delays.map((delay) => stoppedWorker(selectionLoop, delay)));
  assert.deepStrictEqual(
    codes,
    delays.map(() => 1),
  );
});

test('eight workers stopped inside digitize, ten rounds, end alone', async () => {
  for (let round = 0; round < 10; round++) {
    const delays = [1, 3, 7, 11, 17, 23, 31, 43].map((d) => d + round * 5);
    const codes = await Promise.all(delays.map((delay) => stoppedWorker(digitizeLoop, delay)));
    assert.deepStrictEqual(
      codes,
      delays.map(() => 1),
      `round ${round}`,
    );
  }
});
