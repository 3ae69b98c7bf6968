'use strict';

// The page's server goes on answering while it traces a large chart: the native work of
// every heavy call runs on the runtime's thread pool, so a cheap request sent while a
// trace is under way is answered before the trace is.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const sharp = require('sharp');
const { createServer } = require('../../lib/serve/server');
const { ImageStore } = require('../../lib/serve/image-store');
const { loadBinding } = require('../../lib/native/load');
const { apiClient } = require('./support/api-client');

const chart = path.join(__dirname, '..', '..', 'examples', 'charts', 'markers-line.png');
const green = '#2ca02c';
const absent = '#d62728';

// The example chart at six times its size (2880 x 1920), every pixel a block of 6 x 6.
const largeChart = sharp(chart)
  .resize({ width: 480 * 6, kernel: 'nearest' })
  .png()
  .toBuffer();

// [label, route, body of the call on a freshly sent image]
const heavyCalls = [
  ['an automatic trace', '/api/trace', { color: green }],
  [
    'a trace of the colour model with its mode given',
    '/api/trace',
    { color: green, mode: 'points-fission' },
  ],
  [
    'a trace of a fixed radius',
    '/api/trace',
    { color: green, tolerance: 40, mode: 'curves-fission' },
  ],
  // Nothing found: the warning lists the image's nearest colours.
  ['a trace of a colour the chart lacks', '/api/trace', { color: absent }],
  ['the analysis', '/api/analyze', {}],
  ['the eyedropper', '/api/ink', { at: [1200, 900] }],
];

// The synchronous native entries that have a form on the thread pool, called while run runs.
async function blockingCalls(run) {
  const binding = loadBinding();
  const called = new Set();
  const blocking = Object.keys(binding).filter((name) => `${name}Async` in binding);
  const originals = blocking.map((name) => [name, binding[name]]);
  for (const [name, original] of originals) {
    binding[name] = (...args) => (called.add(name), original(...args));
  }
  try {
    await run();
  } finally {
    for (const [name, original] of originals) binding[name] = original;
  }
  return [...called];
}

async function servedImage(t) {
  const served = createServer();
  const call = apiClient(await served.listen(0));
  t.after(() => served.close());
  const sent = await call({ route: '/api/images', body: await largeChart });
  assert.strictEqual(sent.status, 201);
  return { call, id: sent.body.id };
}

for (const [label, route, body] of heavyCalls) {
  test(`${label} leaves the server answering: a session call sent meanwhile comes first`, async (t) => {
    const { call, id } = await servedImage(t);
    // The server looks the image up just before its heavy work on it begins.
    const lookUp = ImageStore.prototype.get;
    let begun;
    const begins = new Promise((resolve) => (begun = resolve));
    t.mock.method(ImageStore.prototype, 'get', function looked(...args) {
      begun();
      return lookUp.apply(this, args);
    });
    const order = [];
    const heavy = call({ route, body: { image: id, ...body }, json: true }).then((answer) => {
      order.push(route);
      return answer;
    });
    await begins;
    const session = await call({ method: 'GET', route: '/api/session' });
    order.push('/api/session');
    const answer = await heavy;
    assert.deepStrictEqual([answer.status, session.status], [200, 200]);
    assert.deepStrictEqual(order, ['/api/session', route]);
  });
}

test('the upload and the heavy calls make no blocking native call', async (t) => {
  const called = await blockingCalls(async () => {
    for (const [, route, body] of heavyCalls) {
      const { call, id } = await servedImage(t);
      const answer = await call({ route, body: { image: id, ...body }, json: true });
      assert.strictEqual(answer.status, 200, `${route} ${JSON.stringify(answer.body)}`);
    }
  });
  assert.deepStrictEqual(called, []);
});
