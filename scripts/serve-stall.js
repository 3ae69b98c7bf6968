'use strict';

// How long the page's server keeps its event loop from other requests while it analyses
// and traces a large chart: a sample chart scaled up (20 times by default: 9600 x 6400,
// 61 MP) is sent to the server, then each call below is timed whole, with the longest gap
// between the ticks of a 10 ms timer on the server's thread meanwhile (the wait a request
// sent during the call could see). Prints one line a call.
//   node scripts/serve-stall.js [--scale N]
const http = require('node:http');
const path = require('node:path');
const sharp = require('sharp');
const { createServer } = require('../lib/serve/server');

const scale = Number(process.argv[process.argv.indexOf('--scale') + 1]) || 20;
const charts = path.join(__dirname, '..', 'examples', 'charts');

// [chart, width, route, fields]
const calls = [
  ['markers-line.png', 480, '/api/analyze', {}],
  ['markers-line.png', 480, '/api/trace', { color: '#2ca02c' }],
  [
    'markers-line.png',
    480,
    '/api/trace',
    { color: '#2ca02c', tolerance: 40, mode: 'curves-fission' },
  ],
  ['histogram.png', 480, '/api/trace', { color: '#8c564b', tolerance: 40, mode: 'histogram' }],
];

// What came back: a trace's points, an analysis' series.
const answered = (answer) =>
  answer.x ? `${answer.x.length} points` : `${answer.series?.length ?? 0} series`;

function call(url, route, body, json) {
  const token = url.searchParams.get('token');
  const headers = { 'x-plotsift-token': token, 'content-type': json ? 'application/json' : '' };
  const options = { host: url.hostname, port: url.port, method: 'POST', path: route, headers };
  return new Promise((resolve, reject) => {
    const request = http.request(options, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve(JSON.parse(Buffer.concat(chunks))));
    });
    request.on('error', reject);
    request.end(json ? JSON.stringify(body) : body);
  });
}

// The answer of run() and the longest gap between ticks of a 10 ms timer while it ran.
async function withLongestStall(run) {
  let last = performance.now();
  let longest = 0;
  const timer = setInterval(() => {
    const now = performance.now();
    longest = Math.max(longest, now - last);
    last = now;
  }, 10);
  const answer = await run();
  clearInterval(timer);
  return { answer, longest };
}

async function main() {
  const served = createServer({ maxBytes: 1 << 30 });
  const url = new URL(await served.listen(0));
  try {
    for (const [name, width, route, fields] of calls) {
      const png = await sharp(path.join(charts, name))
        .resize({ width: width * scale, kernel: 'nearest' })
        .png()
        .toBuffer();
      const sent = await call(url, '/api/images', png, false);
      const start = performance.now();
      const { answer, longest } = await withLongestStall(() =>
        call(url, route, { image: sent.id, ...fields }, true),
      );
      const megapixels = ((sent.width * sent.height) / 1e6).toFixed(1);
      console.log(
        `${name} x${scale} (${megapixels} MP) ${route} ${JSON.stringify(fields)}: ` +
          `${(performance.now() - start).toFixed(0)} ms, ${answered(answer)}, ` +
          `longest stall ${longest.toFixed(0)} ms`,
      );
    }
  } finally {
    await served.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
