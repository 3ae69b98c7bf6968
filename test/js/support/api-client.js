'use strict';

// The page's side of the server's JSON API: call({ method, route, body, json }) sends one
// request with the session token of the server's URL and resolves to { status, body }
// with the body parsed.
const http = require('node:http');

function apiClient(serverUrl) {
  const url = new URL(serverUrl);
  const token = url.searchParams.get('token');
  return ({ method = 'POST', route, body, json = false }) => {
    const headers = { 'x-plotsift-token': token };
    if (json) headers['content-type'] = 'application/json';
    const options = { host: url.hostname, port: url.port, method, path: route, headers };
    return new Promise((resolve, reject) => {
      const request = http.request(options, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () =>
          resolve({ status: response.statusCode, body: JSON.parse(Buffer.concat(chunks)) }),
        );
      });
      request.on('error', reject);
      request.end(json ? JSON.stringify(body) : body);
    });
  };
}

module.exports = { apiClient };
