'use strict';

// Each image is analysed once, whatever asks: the native analysis that reads the whole
// image (the chart layout with the series masks, on the calling thread or the pool) is
// called once per image, and no series mask apart from it, by digitize, by analyze and by
// the page's server over a user's /analyze, /axes and /trace calls; a trace that changes
// only the mode selects no pixels again; and what a session keeps counts against the
// server's budget.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { digitize, analyze, readImage } = require('../..');
const { createServer } = require('../../lib/serve/server');
const { ImageStore } = require('../../lib/serve/image-store');
const { uprightOf } = require('../../lib/serve/turned-trace');
const { nativeCalls } = require('./support/native-calls');
const { apiClient } = require('./support/api-client');
const { loadBinding } = require('../../lib/native/load');

const chart = path.join(__dirname, '..', '..', 'examples', 'charts', 'markers-line.png');
const turnedChart = path.join(
  __dirname,
  '..',
  '..',
  'samples',
  'renderers',
  'mpl-bmh-markers-line-turn.png',
);
const green = '#2ca02c';
const framed = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-72dpi.png');
const wholeImage = ['chartAnalysis', 'chartAnalysisAsync'];
const wholeImageReads = (calls) => wholeImage.reduce((sum, name) => sum + (calls[name] ?? 0), 0);
// The analysis crossings of a flow: whole-image analyses, then series masks made apart.
const analysisCrossings = (calls) => [wholeImageReads(calls), calls.analysisSeries ?? 0];

test('the native entries that read a whole image are those counted here', () => {
  for (const name of wholeImage) assert.strictEqual(typeof loadBinding()[name], 'function', name);
});

async function pageSession(t) {
  const served = createServer();
  const call = apiClient(await served.listen(0));
  t.after(() => served.close());
  const sent = await call({ route: '/api/images', body: fs.readFileSync(chart) });
  const image = sent.body.id;
  const ask = async (route, fields = {}) => {
    const answer = await call({ route, body: { image, ...fields }, json: true });
    assert.strictEqual(answer.status, 200, JSON.stringify(answer.body));
    return answer.body;
  };
  return ask;
}

// The framed chart has a legend: the other series' entries name the one digitized.
const flows = [
  ['digitize of one colour', () => digitize(chart, { color: green })],
  ['digitize of every series', () => digitize(chart)],
  ['analyze', () => analyze(chart)],
  ['digitize of one colour named from a legend', () => digitize(framed, { color: '#1f77b4' })],
  ['digitize of every series named from a legend', () => digitize(framed)],
  ['digitize at a tolerance named from a legend', () => digitize(framed, { tolerance: 40 })],
  ['analyze of a chart with a legend', () => analyze(framed)],
];

for (const [label, run] of flows) {
  test(`${label} analyses the whole image once, its series with it`, async () => {
    const calls = await nativeCalls(run);
    assert.deepStrictEqual(analysisCrossings(calls), [1, 0], JSON.stringify(calls));
  });
}

test('analyze finds every series, its legend entry and settings in the one analysis', async () => {
  let found;
  const calls = await nativeCalls(async () => {
    found = await analyze(framed);
  });
  assert.ok(found.legend && found.series.some((s) => s.legend), 'a legend entry found');
  assert.ok(
    found.series.every((s) => s.suggested.reasons.length > 0),
    'settings chosen',
  );
  assert.deepStrictEqual(analysisCrossings(calls), [1, 0], JSON.stringify(calls));
});

// The series named from the legend: the other series' entries are read on the thread pool
// from the legend box alone, not from a mask of each made on the JavaScript thread.
test('digitize of one colour reads the legend names without a mask on the calling thread', async () => {
  const { color } = (await analyze(framed)).series[0];
  const binding = loadBinding();
  const onPool = binding.analysisSeries;
  let onThread = 0;
  binding.analysisSeries = function counted(...args) {
    onThread++;
    return onPool.apply(this, args);
  };
  try {
    assert.strictEqual((await digitize(framed, { color })).name !== undefined, true);
  } finally {
    binding.analysisSeries = onPool;
  }
  assert.strictEqual(onThread, 0, 'series masks made on the JavaScript thread');
});

test("the page's /analyze, /axes and /trace calls on one image analyse it once", async (t) => {
  const ask = await pageSession(t);
  let color;
  const calls = await nativeCalls(async () => {
    color = (await ask('/api/analyze')).series[0].color;
    await ask('/api/axes');
    await ask('/api/trace', { color });
  });
  assert.deepStrictEqual(analysisCrossings(calls), [1, 0], JSON.stringify(calls));
  const again = await nativeCalls(async () => {
    const first = await ask('/api/trace', { color, mode: 'points-fission' });
    const second = await ask('/api/trace', { color, mode: 'curves-fission' });
    assert.notDeepStrictEqual(first.x, second.x);
  });
  assert.deepStrictEqual(Object.keys(again), ['trace'], 'only trace runs again');
});

test("the server's image budget counts the masks a session keeps", async () => {
  const image = await readImage(chart);
  const pixels = image.width * image.height;
  const store = new ImageStore(2 * pixels);
  const first = store.add(image);
  assert.ok((await store.get(first).describedSeries()).length > 0, 'series found');
  store.add(image);
  assert.strictEqual(store.get(first), undefined, 'the analysed image leaves first');
  const kept = new ImageStore(2 * pixels);
  const plain = kept.add(image);
  kept.add(image);
  assert.ok(kept.get(plain), 'two images without masks fit');
});

test("the server's image budget counts a turned image's upright copy", async () => {
  const turned = await readImage(turnedChart);
  const store = new ImageStore(2 * turned.width * turned.height);
  const first = store.add(turned);
  const upright = await uprightOf(store.get(first));
  assert.ok(upright, 'the chart is read upright');
  store.add(turned);
  assert.strictEqual(store.get(first), undefined, 'the image with an upright copy leaves first');
});
