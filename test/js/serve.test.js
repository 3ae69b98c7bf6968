'use strict';

// The page's server as an attacker meets it: each hostile request is refused with its
// own status and the server goes on serving; then the command as a process, started
// and stopped with Ctrl-C as a user does.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { createServer } = require('../../lib/serve/server');

const chart = path.join(__dirname, '..', '..', 'examples', 'charts', 'line.png');
const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');

function request(port, { method = 'GET', path: route, headers = {}, body }) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: '127.0.0.1', port, method, path: route, headers: { ...headers } },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () =>
          resolve({
            status: response.statusCode,
            headers: response.headers,
            body: Buffer.concat(chunks),
          }),
        );
      },
    );
    // A server that refuses an oversized body answers and closes without reading it.
    req.on('error', (error) => (error.code === 'EPIPE' ? undefined : reject(error)));
    if (body !== undefined) req.write(body);
    req.end();
  });
}

test('hostile requests are refused and the server keeps serving', async (t) => {
  const served = createServer({ maxPixels: 480 * 320 - 1 });
  const url = new URL(await served.listen(0));
  t.after(() => served.close());
  const port = Number(url.port);
  const token = url.searchParams.get('token');
  const auth = { 'x-plotsift-token': token };
  const json = { ...auth, 'content-type': 'application/json' };
  const ok = await request(port, { path: '/api/session', headers: auth });
  assert.strictEqual(ok.status, 200);

  const cases = [
    ['no token', { path: '/api/session' }, 401],
    ['a wrong token', { path: '/api/session', headers: { 'x-plotsift-token': 'x' + token } }, 401],
    ['the token only in the URL', { path: `/api/session?token=${token}` }, 401],
    ['no token on an unknown API path', { path: '/api/../../etc/passwd' }, 401],
    [
      'a foreign Host (DNS rebinding)',
      { path: '/api/session', headers: { ...auth, host: `evil.example:${port}` } },
      403,
    ],
    ['a foreign Host for the page', { path: '/', headers: { host: 'evil.example' } }, 403],
    [
      'a foreign Origin',
      { path: '/api/session', headers: { ...auth, origin: 'http://evil.example' } },
      403,
    ],
    [
      'a cross-site fetch',
      { path: '/api/session', headers: { ...auth, 'sec-fetch-site': 'cross-site' } },
      403,
    ],
    [
      'an oversized declared body',
      {
        method: 'POST',
        path: '/api/images',
        headers: { ...auth, 'content-length': String(2 ** 30) },
      },
      413,
    ],
    [
      'an oversized JSON body',
      {
        method: 'POST',
        path: '/api/trace',
        headers: json,
        body: `{"image":"${'a'.repeat(2 << 20)}"}`,
      },
      413,
    ],
    [
      'an image over the pixel limit',
      { method: 'POST', path: '/api/images', headers: auth, body: fs.readFileSync(chart) },
      413,
    ],
    [
      'bytes that are no image',
      { method: 'POST', path: '/api/images', headers: auth, body: 'GIF89a not really' },
      422,
    ],
    [
      'a path in a field',
      {
        method: 'POST',
        path: '/api/trace',
        headers: json,
        body: JSON.stringify({ image: '../../etc/passwd', color: '#000', mode: 'histogram' }),
      },
      400,
    ],
    [
      'a file field',
      {
        method: 'POST',
        path: '/api/trace',
        headers: json,
        body: JSON.stringify({ file: '/etc/passwd' }),
      },
      400,
    ],
    [
      'an unknown image id',
      {
        method: 'POST',
        path: '/api/trace',
        headers: json,
        body: JSON.stringify({ image: '0'.repeat(24), color: '#000', mode: 'histogram' }),
      },
      404,
    ],
    [
      'malformed JSON',
      { method: 'POST', path: '/api/trace', headers: json, body: '{"image": ' },
      400,
    ],
    [
      'JSON that is not an object',
      { method: 'POST', path: '/api/trace', headers: json, body: '[1, 2]' },
      400,
    ],
    [
      'a body that is not JSON',
      {
        method: 'POST',
        path: '/api/trace',
        headers: { ...auth, 'content-type': 'text/plain' },
        body: '{}',
      },
      415,
    ],
    [
      'an oversized declared PDF',
      {
        method: 'POST',
        path: '/api/documents',
        headers: { ...auth, 'content-length': String(2 ** 30) },
      },
      413,
    ],
    [
      'bytes that are no PDF',
      { method: 'POST', path: '/api/documents', headers: auth, body: 'GIF89a not really' },
      415,
    ],
    [
      'a damaged PDF',
      { method: 'POST', path: '/api/documents', headers: auth, body: '%PDF-1.7\nno xref' },
      422,
    ],
    [
      'a document id not issued',
      {
        method: 'POST',
        path: `/api/documents/${'0'.repeat(24)}/figure`,
        headers: json,
        body: JSON.stringify({ page: 1 }),
      },
      404,
    ],
    [
      'a name as a document id',
      {
        method: 'POST',
        path: '/api/documents/paper.pdf/figure',
        headers: json,
        body: JSON.stringify({ page: 1 }),
      },
      400,
    ],
    ['a wrong method', { method: 'DELETE', path: '/api/trace', headers: auth }, 405],
    ['an unknown API call', { path: '/api/files', headers: auth }, 404],
    ['a path outside the page', { path: '/../package.json' }, 404],
    ['an encoded path outside the page', { path: '/%2e%2e/package.json' }, 404],
  ];
  for (const [label, options, status] of cases) {
    const answer = await request(port, options);
    assert.strictEqual(answer.status, status, `${label}: ${answer.body}`);
    if (answer.headers['content-type']?.startsWith('application/json')) {
      assert.match(JSON.parse(answer.body).error, /\w/, label);
    }
    const after = await request(port, { path: '/api/session', headers: auth });
    assert.strictEqual(after.status, 200, `still serving after ${label}`);
  }
});

test('the page and the API answer with a strict policy, and a trace names a bad option', async (t) => {
  const served = createServer();
  const url = new URL(await served.listen(0));
  t.after(() => served.close());
  const port = Number(url.port);
  const auth = { 'x-plotsift-token': url.searchParams.get('token') };
  const page = await request(port, { path: '/' });
  assert.strictEqual(page.status, 200);
  assert.match(page.body.toString(), /<script type="module" src="\/js\/main\.js">/);
  const policy = page.headers['content-security-policy'];
  assert.match(policy, /script-src 'self'/);
  assert.doesNotMatch(policy, /unsafe-inline|unsafe-eval|https?:/);
  assert.doesNotMatch(page.body.toString(), /<script>|https?:\/\/(?!www\.w3)/);

  const sent = await request(port, {
    method: 'POST',
    path: '/api/images',
    headers: auth,
    body: fs.readFileSync(chart),
  });
  assert.strictEqual(sent.status, 201);
  const { id, width, height, colors } = JSON.parse(sent.body);
  assert.deepStrictEqual([width, height, colors[0].color], [480, 320, '#ffffff']);
  const pixels = await request(port, { path: `/api/images/${id}/pixels`, headers: auth });
  assert.strictEqual(pixels.body.length, 480 * 320 * 4);

  const trace = (fields) =>
    request(port, {
      method: 'POST',
      path: '/api/trace',
      headers: { ...auth, 'content-type': 'application/json' },
      body: JSON.stringify({ image: id, color: '#d62728', mode: 'curves-fission', ...fields }),
    });
  const good = JSON.parse(
    (
      await trace({
        xAxis: [
          [60, 0],
          [460, 10],
        ],
      })
    ).body,
  );
  assert.ok(good.x.length > 10 && good.x.every((v) => v >= -0.1 && v <= 10.1));
  // The automatic selection names the pixels it chose, for the page's preview, which
  // fetches their indices as bytes.
  const mask = (maskId) =>
    request(port, { path: `/api/images/${id}/masks/${maskId}`, headers: auth });
  const indices = async (answer) => {
    const got = await mask(answer.maskId);
    assert.strictEqual(got.status, 200);
    assert.strictEqual(got.headers['content-type'], 'application/octet-stream');
    return new Uint32Array(Uint8Array.from(got.body).buffer);
  };
  const automatic = JSON.parse((await trace({ tolerance: null })).body);
  const chosen = await indices(automatic);
  assert.strictEqual(chosen.length, automatic.selected);
  // The same pixels under another mode keep their id: the page holds them already.
  const again = JSON.parse((await trace({ tolerance: null, mode: 'points-fission' })).body);
  assert.strictEqual(again.maskId, automatic.maskId);
  assert.ok(chosen.every((index) => index < 480 * 320) && automatic.x.length > 10);
  // So does a fixed tolerance: the page draws no selection of its own.
  const fixed = JSON.parse((await trace({ tolerance: 0 })).body);
  assert.strictEqual((await indices(fixed)).length, fixed.selected);
  // A mask of no answer, one the session no longer keeps, and ids that name none.
  const later = JSON.parse((await trace({ tolerance: 30 })).body);
  assert.ok(later.maskId > fixed.maskId);
  for (const [maskId, status] of [
    [automatic.maskId, 404],
    [later.maskId + 1000, 404],
    ['0', 400],
    ['1e3', 400],
    ['9'.repeat(16), 400],
  ]) {
    const got = await mask(maskId);
    assert.strictEqual(got.status, status, `mask ${maskId}`);
    assert.match(JSON.parse(got.body).error, status === 404 ? /trace again/ : /^a mask is named/);
  }
  const bad = await trace({ tolerance: -1 });
  assert.strictEqual(bad.status, 400);
  assert.match(JSON.parse(bad.body).error, /^tolerance/);
  const axes = await request(port, {
    method: 'POST',
    path: '/api/axes',
    headers: { ...auth, 'content-type': 'application/json' },
    body: JSON.stringify({ image: id }),
  });
  const analysis = await request(port, {
    method: 'POST',
    path: '/api/analyze',
    headers: { ...auth, 'content-type': 'application/json' },
    body: JSON.stringify({ image: id }),
  });
  const [series] = JSON.parse(analysis.body).series;
  assert.deepStrictEqual([series.color, series.suggested.mode], ['#d62728', 'curves-fission']);
  const read = JSON.parse(axes.body);
  assert.deepStrictEqual(
    [read.x.confident, read.y.confident, read.x.scale],
    [true, true, 'linear'],
  );
  const excluded = JSON.parse((await trace({ exclude: [[0, 0, 260, 319]] })).body);
  assert.ok(excluded.pixelX.every((x) => x > 260) && excluded.x.length < good.x.length);
});

test('plotsift serve prints its URL, serves the page and stops on Ctrl-C', async () => {
  const child = spawn(process.execPath, [bin, 'serve', '--port', '0'], { stdio: 'pipe' });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\/\?token=[\w-]+/.exec(out);
      if (found) resolve(found[0]);
    });
    child.on('exit', () => reject(new Error(`serve ended early: ${out}`)));
  });
  const page = await request(Number(new URL(url).port), { path: '/' });
  assert.strictEqual(page.status, 200);
  const code = new Promise((resolve) => child.on('exit', (status) => resolve(status)));
  child.kill('SIGINT');
  assert.strictEqual(await code, 0);
});

test('plotsift serve --open says so when no browser opener is there', async () => {
  const child = spawn(process.execPath, [bin, 'serve', '--open'], {
    stdio: 'pipe',
    env: { ...process.env, PATH: '/nonexistent' },
  });
  let err = '';
  child.stderr.on('data', (chunk) => (err += chunk));
  await new Promise((resolve) => child.stdout.once('data', resolve));
  await new Promise((resolve) => setTimeout(resolve, 300));
  child.kill('SIGTERM');
  assert.strictEqual(await new Promise((resolve) => child.on('exit', resolve)), 0);
  assert.match(err, /cannot open a browser \(no xdg-open here\); open the URL above yourself/);
});

test('plotsift serve refuses a bad port and warns about a wide host', async () => {
  const { spawnSync } = require('node:child_process');
  const bad = spawnSync(process.execPath, [bin, 'serve', '--port', '70000'], { encoding: 'utf8' });
  assert.strictEqual(bad.status, 2);
  assert.match(bad.stderr, /--port must be a port number, 0 to 65535; got "70000"/);
  const child = spawn(process.execPath, [bin, 'serve', '--host', '0.0.0.0'], { stdio: 'pipe' });
  let err = '';
  child.stderr.on('data', (chunk) => (err += chunk));
  await new Promise((resolve) => child.stdout.once('data', resolve));
  child.kill('SIGINT');
  assert.strictEqual(await new Promise((resolve) => child.on('exit', resolve)), 0);
  assert.match(err, /listening on 0\.0\.0\.0: other machines can reach the page/);
});
