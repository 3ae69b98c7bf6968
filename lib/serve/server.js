'use strict';

// The local server behind `plotsift serve`: the page's files and its JSON API, on
// 127.0.0.1 unless told otherwise. A token made at start is part of the page's URL and
// must come with every API call; see guard.js for the other checks.
const http = require('node:http');
const crypto = require('node:crypto');
const { HttpError, guard, allowedHosts } = require('./guard');
const { codes, codeOf } = require('../errors');
const { loadStaticFiles } = require('./static-files');
const { ImageStore } = require('./image-store');
const { handleApi, sendJson } = require('./api');
const { stopOcr } = require('../axes');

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

function createServer(options = {}) {
  const context = {
    token: options.token ?? crypto.randomBytes(24).toString('base64url'),
    maxPixels: options.maxPixels,
    maxBytes: options.maxBytes ?? 256 << 20,
    store: new ImageStore(options.pixelBudget ?? keptPixels),
    files: loadStaticFiles(),
    hosts: new Set(),
  };
  const server = http.createServer(async (request, response) => {
    for (const [name, value] of Object.entries(securityHeaders)) response.setHeader(name, value);
    try {
      const url = new URL(request.url, 'http://localhost');
      guard(request, url, context);
      if (url.pathname.startsWith('/api/')) await handleApi(request, response, url, context);
      else serveStatic(request, response, url, context.files);
    } catch (error) {
      failure(response, error, options.onError);
    }
  });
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
