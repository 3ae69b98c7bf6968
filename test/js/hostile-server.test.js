'use strict';

// The page's server against clients that break the protocol or ask for more than it
// can hold: each case a server process of its own under a time limit and a memory cap,
// driven over raw sockets; every refusal is one JSON line with a 4xx or 503 status, the
// server reports no fault of its own, and it goes on answering.
const test = require('node:test');
const assert = require('node:assert');
const net = require('node:net');
const path = require('node:path');
const { runCapped } = require('./support/capped-process');
const { temporaryDir } = require('./support/temporary-dir');

const serverScript = path.join(__dirname, 'support', 'serve-process.js');
const dir = temporaryDir('hostile-server');

// Sends raw bytes (then more, from more(socket), if given); resolves to the answer's
// status and its JSON body once the server closes or answers whole.
function exchange(port, bytes, more) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let got = Buffer.alloc(0);
    const done = () => {
      const text = got.toString('latin1');
      const status = Number(/^HTTP\/1\.1 (\d+)/.exec(text)?.[1] ?? 0);
      const body = text.slice(text.indexOf('\r\n\r\n') + 4);
      resolve({ status, body, socket });
    };
    socket.on('data', (chunk) => {
      got = Buffer.concat([got, chunk]);
      const text = got.toString('latin1');
      const length = Number(/content-length: (\d+)/i.exec(text)?.[1]);
      const start = text.indexOf('\r\n\r\n');
      if (start !== -1 && got.length - start - 4 >= length) done();
    });
    socket.on('close', done);
    socket.on('error', (error) => (error.code === 'ECONNRESET' ? done() : reject(error)));
    socket.write(bytes);
    more?.(socket);
  });
}

function head(server, method, route, headers = {}) {
  const lines = [
    `${method} ${route} HTTP/1.1`,
    `Host: 127.0.0.1:${server.port}`,
    `x-plotsift-token: ${server.token}`,
    ...Object.entries(headers).map(([name, value]) => `${name}: ${value}`),
  ];
  return `${lines.join('\r\n')}\r\n\r\n`;
}

const session = (server) => exchange(server.port, head(server, 'GET', '/api/session'));

// Drips one byte every `every` ms until the socket closes.
function drip(every) {
  return (socket) => {
    const timer = setInterval(
      () => (socket.writable ? socket.write('x') : clearInterval(timer)),
      every,
    );
    socket.on('close', () => clearInterval(timer));
  };
}

const chunked = { 'transfer-encoding': 'chunked', 'content-type': 'application/json' };
// [label, server options, run(server) resolving to the answer that is checked, status]
const cases = [
  [
    'a malformed chunked body',
    {},
    (s) => exchange(s.port, `${head(s, 'POST', '/api/trace', chunked)}zz\r\n{}\r\n0\r\n\r\n`),
    400,
  ],
  [
    'a chunk size that overflows',
    {},
    (s) =>
      exchange(s.port, `${head(s, 'POST', '/api/images', chunked)}ffffffffffffffffffff\r\nx\r\n`),
    400,
  ],
  [
    'a body sent a byte at a time, slower than the request timeout',
    { requestTimeout: 400 },
    (s) => exchange(s.port, head(s, 'POST', '/api/images', { 'content-length': 1000 }), drip(100)),
    408,
  ],
  [
    'a body cut off before its declared length',
    {},
    (s) =>
      exchange(s.port, head(s, 'POST', '/api/images', { 'content-length': 1000 }), (socket) =>
        socket.end('abc'),
      ),
    400,
  ],
  [
    'a ninth request in flight from one client',
    {},
    async (s) => {
      const open = [];
      for (let k = 0; k < 8; k++) {
        const socket = net.connect(s.port, '127.0.0.1');
        socket.on('error', () => {});
        socket.write(head(s, 'POST', '/api/images', { 'content-length': 1000 }));
        open.push(socket);
      }
      // Answered after the eight were read: they are in flight.
      assert.strictEqual((await session(s)).status, 200);
      const answer = await exchange(
        s.port,
        head(s, 'POST', '/api/images', { 'content-length': 10 }),
      );
      open.forEach((socket) => socket.destroy());
      return answer;
    },
    503,
  ],
  [
    'eight uploads of 200 MB at once',
    {},
    async (s) => {
      const body = Buffer.alloc(200e6);
      const answers = await Promise.all(
        Array.from({ length: 8 }, () =>
          exchange(
            s.port,
            head(s, 'POST', '/api/images', { 'content-length': body.length }),
            (socket) => socket.write(body),
          ),
        ),
      );
      assert.deepStrictEqual(
        answers.map((a) => a.status),
        Array(8).fill(422),
      );
      return answers[0];
    },
    422,
  ],
];

// Starts the server process; runs the case once it has printed its URL.
function serveAndRun(options, run) {
  let outcome;
  const script = `exec "$NODE" ${JSON.stringify(serverScript)} '${JSON.stringify(options)}'`;
  return new Promise((resolve, reject) => {
    const started = runCapped(script, dir, {
      onStart: (child) => {
        let text = '';
        child.stdout.on('data', async (chunk) => {
          text += chunk;
          if (!text.includes('\n') || outcome) return;
          const url = new URL(text.trim());
          const server = { port: Number(url.port), token: url.searchParams.get('token') };
          outcome = run(server)
            .then(async (answer) => ({ answer, after: await session(server) }))
            .finally(() => child.kill('SIGTERM'));
          outcome.catch(reject);
        });
      },
    });
    started.then(async (result) => resolve({ result, ...(await outcome) }), reject);
  });
}

test('hostile clients of the page server', async (t) => {
  for (const [label, options, run, status] of cases) {
    await t.test(label, async () => {
      const { result, answer, after } = await serveAndRun(options, run);
      assert.strictEqual(result.stopped, null, label);
      assert.strictEqual(answer.status, status, answer.body);
      const body = JSON.parse(answer.body);
      assert.ok(!body.error.includes('\n') && body.error !== 'internal error', body.error);
      assert.strictEqual(after.status, 200, 'still answering');
      assert.doesNotMatch(result.stderr, /internal error/);
    });
  }
});
