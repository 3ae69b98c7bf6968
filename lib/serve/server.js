'use strict';

// The local server behind `plotsift serve`: the page's files and its JSON API, on
// 127.0.0.1 unless told otherwise. A token made at start is part of the page's URL and
// must come with every API call; see guard.js for the other checks.
const http = require('node:http');
const os = require('node:os');
const crypto = require('node:crypto');
const { HttpError, guard, allowedHosts } = require('./guard');
const { codes, codeOf } = require('../errors');
const { loadStaticFiles } = require('./static-files');
const { ImageStore } = require('./image-store');
const { handleApi, sendJson } = require('./api');
const { stopOcr } = require('../axes');
const { WorkQueue } = require('../work-queue');

// What a server keeps at most over all its pages' images, their masks included, in
// RGBA pixels.
const keptPixels = 400e6;

// No inline script or style, no eval, nothing from another origin: the page works offline.
const securityHeaders = {
  'content-security-policy':
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob: data:; " +
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'",
  'x-content-type-options': 'nosniff',
  'referrer-policy': 'no-referrer',
  'cross-origin-opener-policy': 'same-origin',
  'cross-origin-resource-policy': 'same-origin',
  'cache-control': 'no-store',
};

function serveStatic(request, response, url, files) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    throw new HttpError(405, 'method not allowed');
  }
  const file = files.get(url.pathname);
  if (!file) throw new HttpError(404, 'not found');
  response.writeHead(200, { 'content-type': file.type, 'content-length': file.body.length });
  response.end(request.method === 'HEAD' ? undefined : file.body);
}

// The status of each refusal that is not an HttpError; any other error is a fault of the
// server (500), whose message stays in its log. A result past a limit of the core is
// the request's (422); memory running out is the server's state, not the request's (503).
const statusOfCode = {
  [codes.ARGUMENT]: 400,
  [codes.OPTION]: 400,
  [codes.PROJECT]: 400,
  [codes.IMAGE_TOO_LARGE]: 413,
  [codes.IMAGE_READ]: 422,
  [codes.IMAGE_FORMAT]: 422,
  [codes.IMAGE_DAMAGED]: 422,
  [codes.LIMIT]: 422,
  [codes.DOCUMENT_DAMAGED]: 422,
  [codes.DOCUMENT_LIMIT]: 413,
  [codes.DOCUMENT_FIGURE]: 422,
  [codes.DOCUMENT_AXES]: 422,
  [codes.OUT_OF_MEMORY]: 503,
};

function answerTo(error) {
  const code = codeOf(error);
  const status = error instanceof HttpError ? error.status : statusOfCode[code];
  if (status === undefined) return { status: 500, body: { error: 'internal error', code } };
  return { status, body: { error: error.message, code, option: error.option } };
}

function failure(response, error, onError) {
  const { status, body } = answerTo(error);
  if (status === 500) onError?.(error);
  if (response.headersSent) return response.destroy();
  response.setHeader('connection', 'close');
  sendJson(response, status, body);
}

// A request must arrive whole within requestTimeout (a body sent a byte a second is
// answered 408 and closed); the runtime checks at a fraction of that interval.
function timeouts({ requestTimeout = 60e3 }) {
  return {
    requestTimeout,
    headersTimeout: Math.min(requestTimeout, 30e3),
    connectionsCheckingInterval: Math.max(10, Math.min(30e3, requestTimeout / 4)),
  };
}

const parserStatus = { ERR_HTTP_REQUEST_TIMEOUT: 408, HPE_HEADER_OVERFLOW: 431 };

// What the HTTP parser cannot read (a malformed chunk, a chunk size that overflows,
// headers too long, a request too slow) is answered here, in one JSON line like every
// other refusal, and the connection closed.
function refuseMalformed(error, socket) {
  if (!socket.writable || error.code === 'ECONNRESET') return socket.destroy();
  const status = parserStatus[error.code] ?? 400;
  const reason = status === 408 ? 'the request came too slowly' : 'a malformed request';
  const body = JSON.stringify({ error: `${reason} (${error.code})`, code: codes.HTTP_REQUEST });
  socket.end(
    `HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\ncontent-type: application/json; charset=utf-8\r\n` +
      `content-length: ${Buffer.byteLength(body)}\r\nconnection: close\r\n\r\n${body}`,
  );
}

// Uploads (each a body of up to maxBytes and its decoded pixels) and traces (the
// native work on an image) in flight: beyond their slots a request waits its turn,
// and a client with perClient requests already running or waiting is answered 503.
// Everything else (the page's files, the session) is answered at once.
function workLimits({ uploads = 2, traces = os.availableParallelism(), perClient = 8 }) {
  return {
    upload: new WorkQueue(uploads, Infinity),
    work: new WorkQueue(traces, Infinity),
    perClient,
    clients: new Map(),
  };
}

const heavyCalls = {
  '/api/images': 'upload',
  '/api/trace': 'work',
  '/api/axes': 'work',
  '/api/analyze': 'work',
  '/api/ink': 'work',
  '/api/documents': 'upload',
};

// A figure of a PDF is read from the document's bytes, as an upload is.
const heavyKind = (pathname) =>
  heavyCalls[pathname] ??
  (/^\/api\/documents\/[^/]+\/figure$/.test(pathname) ? 'upload' : undefined);

async function inTurn(request, url, limits, handle) {
  const kind = request.method === 'POST' ? heavyKind(url.pathname) : undefined;
  if (kind === undefined) return handle();
  const client = request.socket.remoteAddress;
  const count = limits.clients.get(client) ?? 0;
  if (count >= limits.perClient) {
    throw new HttpError(
      503,
      `this client has ${count} requests in flight; wait for them to finish`,
    );
  }
  limits.clients.set(client, count + 1);
  try {
    const release = await limits[kind].slot();
    try {
      return await handle();
    } finally {
      release();
    }
  } finally {
    const left = limits.clients.get(client) - 1;
    if (left === 0) limits.clients.delete(client);
    else limits.clients.set(client, left);
  }
}

function createServer(options = {}) {
  const context = {
    token: options.token ?? crypto.randomBytes(24).toString('base64url'),
    maxPixels: options.maxPixels,
    maxBytes: options.maxBytes ?? 256 << 20,
    store: new ImageStore(options.pixelBudget ?? keptPixels),
    files: loadStaticFiles(),
    hosts: new Set(),
  };
  const limits = workLimits(options);
  const server = http.createServer(timeouts(options), async (request, response) => {
    for (const [name, value] of Object.entries(securityHeaders)) response.setHeader(name, value);
    try {
      const url = new URL(request.url, 'http://localhost');
      guard(request, url, context);
      if (url.pathname.startsWith('/api/')) {
        await inTurn(request, url, limits, () => handleApi(request, response, url, context));
      } else serveStatic(request, response, url, context.files);
    } catch (error) {
      failure(response, error, options.onError);
    }
  });
  server.on('clientError', refuseMalformed);
  const listen = (port = 0, host = '127.0.0.1') =>
    new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(port, host, () => {
        server.off('error', reject);
        const actual = server.address().port;
        context.hosts = allowedHosts(host, actual);
        const shown = host.includes(':') ? `[${host}]` : host;
        resolve(`http://${shown}:${actual}/?token=${context.token}`);
      });
    });
  // The OCR engine of the axes reading runs on a worker thread until stopped.
  const close = () =>
    new Promise((resolve) => {
      server.close(() => resolve());
      server.closeAllConnections();
    }).then(() => stopOcr());
  return { server, listen, close, token: context.token };
}

module.exports = { createServer };
