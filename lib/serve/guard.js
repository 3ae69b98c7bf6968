'use strict';

// The checks every request passes before it reaches a handler: a Host header naming
// this server (a page on another site that rebinds its DNS name to 127.0.0.1 sends its
// own name), an Origin of this server or none (a cross-site form or fetch), and for the
// API the session token, compared in constant time. Each failure is an HTTP status.
const crypto = require('node:crypto');
const os = require('node:os');
const { HttpError } = require('../errors');

const loopbackNames = ['127.0.0.1', 'localhost', '[::1]'];

const bracketed = (address) => (address.includes(':') ? `[${address}]` : address);

// The names a browser may put in Host: loopback, the address listened on and, for a
// wildcard address, each address of this machine.
function allowedHosts(host, port) {
  const wildcard = host === '0.0.0.0' || host === '::';
  const addresses = wildcard
    ? Object.values(os.networkInterfaces())
        .flat()
        .map((entry) => entry.address)
    : [host];
  const names = new Set([...loopbackNames, ...addresses.map(bracketed)]);
  return new Set([...names].map((name) => `${name.toLowerCase()}:${port}`));
}

function sameToken(given, token) {
  if (typeof given !== 'string') return false;
  const a = Buffer.from(given);
  const b = Buffer.from(token);
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

// Throws the HttpError that answers a request which must not be served.
function guard(request, url, { hosts, token }) {
  const api = request.url.startsWith('/api/') || url.pathname.startsWith('/api/');
  if (api && !sameToken(request.headers['x-plotsift-token'], token)) {
    throw new HttpError(401, 'a valid session token is needed (start the page from its URL)');
  }
  const host = String(request.headers.host || '').toLowerCase();
  if (!hosts.has(host)) throw new HttpError(403, `the Host "${host}" is not this server`);
  const origin = request.headers.origin;
  if (origin !== undefined && origin !== `http://${host}`) {
    throw new HttpError(403, `requests from "${origin}" are not allowed`);
  }
  if (request.headers['sec-fetch-site'] === 'cross-site') {
    throw new HttpError(403, 'cross-site requests are not allowed');
  }
}

module.exports = { HttpError, guard, allowedHosts };
