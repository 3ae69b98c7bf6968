'use strict';

// Each refusal has one stable code, and the three ways in agree on it: the API rejects
// with it, the command (as a process) prints one line and exits with its status, and the
// page's server answers with its HTTP status and the code. A fault of plotsift itself is
// ERR_INTERNAL: a 500 and one line in the server's log, never a 400.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const plotsift = require('../..');
const { createServer } = require('../../lib/serve/server');
const { ImageSession } = require('../../lib/session');
const { temporaryDir } = require('./support/temporary-dir');
const { apiClient } = require('./support/api-client');

const { digitize, readImage, codes } = plotsift;
const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const fault = path.join(__dirname, 'support', 'injected-fault.js');
const chart = path.join(__dirname, '..', '..', 'examples', 'charts', 'line.png');
const chartBytes = fs.readFileSync(chart);
const documents = path.join(__dirname, '..', '..', 'samples', 'documents');
const damagedPdf = path.join(documents, 'hostile', 'damaged-xref.pdf');
const hugePdf = path.join(documents, 'hostile', 'ten-thousand-pages.pdf');
const chartPdf = path.join(documents, 'charts', 'r-pdf-markers.pdf');
const work = temporaryDir('codes');

function fileOf(name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  return file;
}

const notImage = fileOf('notes.png', 'these are notes, not an image\n');
const truncated = fileOf('truncated.png', chartBytes.subarray(0, chartBytes.length >> 1));
const badProject = fileOf('project.json', '{"plotsift": "project", "version": 1, "series": 7}');
const line = { color: '#d62728', mode: 'curves-fission', tolerance: 40 };
const lineFlags = ['--color', '#d62728', '--mode', 'curves-fission', '--tolerance', '40'];

// [label, code, api (a call that rejects), command arguments and exit status, upload
// (bytes for POST /api/images), trace fields (for POST /api/trace) or a document (bytes
// for POST /api/documents) and the figure asked of it, and HTTP status]
const refusals = [
  [
    'a missing file',
    codes.IMAGE_READ,
    () => digitize(path.join(work, 'missing.png'), line),
    [['trace', path.join(work, 'missing.png'), ...lineFlags], 1],
    null,
  ],
  [
    'bytes in no image format',
    codes.IMAGE_FORMAT,
    () => readImage(notImage),
    [['trace', notImage, ...lineFlags], 1],
    [{ upload: fs.readFileSync(notImage) }, 422],
  ],
  [
    'a PNG cut short',
    codes.IMAGE_DAMAGED,
    () => digitize(truncated, line),
    [['trace', truncated, ...lineFlags], 1],
    [{ upload: fs.readFileSync(truncated) }, 422],
  ],
  [
    'an image over the pixel limit',
    codes.IMAGE_TOO_LARGE,
    () => digitize(chart, { ...line, maxPixels: 1000 }),
    [['trace', chart, ...lineFlags, '--max-pixels', '1000'], 1],
    [{ upload: chartBytes, maxPixels: 1000 }, 413],
  ],
  [
    'an impossible option',
    codes.OPTION,
    () => digitize(chart, { ...line, tolerance: -1 }),
    [['trace', chart, ...lineFlags, '--tolerance', '-1'], 2],
    [{ trace: { ...line, tolerance: -1 } }, 400],
  ],
  [
    'an option of the wrong kind',
    codes.OPTION,
    () => digitize(chart, { ...line, mode: 7 }),
    [['trace', chart, '--color', '#d62728', '--mode', 'bogus'], 2],
    [{ trace: { ...line, mode: 7 } }, 400],
  ],
  [
    'a damaged PDF',
    codes.DOCUMENT_DAMAGED,
    () => digitize(damagedPdf),
    [['trace', damagedPdf], 1],
    [{ document: fs.readFileSync(damagedPdf) }, 422],
  ],
  [
    'a PDF past a limit of the reader',
    codes.DOCUMENT_LIMIT,
    () => digitize(hugePdf),
    [['trace', hugePdf], 1],
    [{ document: fs.readFileSync(hugePdf) }, 413],
  ],
  [
    'a page the PDF does not have',
    codes.DOCUMENT_FIGURE,
    () => digitize(chartPdf, { page: 3 }),
    [['trace', chartPdf, '--page', '3'], 1],
    [{ document: fs.readFileSync(chartPdf), figure: { page: 3 } }, 422],
  ],
  ['an unknown flag', codes.USAGE, null, [['trace', chart, '--colour', '#d62728'], 2], null],
  [
    'a project file that describes no trace',
    codes.PROJECT,
    null,
    [['trace', chart, '--project', badProject], 2],
    null,
  ],
];

// A server of its own per case, with the case's pixel limit and a log of its faults.
async function serverAnswer(t, { upload, trace, document, figure, maxPixels }) {
  const log = [];
  const served = createServer({ maxPixels, onError: (error) => log.push(error.message) });
  const call = apiClient(await served.listen(0));
  t.after(() => served.close());
  if (upload) return { ...(await call({ route: '/api/images', body: upload })), log };
  if (document) {
    const listed = await call({ route: '/api/documents', body: document });
    if (!figure) return { ...listed, log };
    const route = `/api/documents/${listed.body.id}/figure`;
    return { ...(await call({ route, body: figure, json: true })), log };
  }
  const sent = await call({ route: '/api/images', body: chartBytes });
  const body = { image: sent.body.id, ...trace };
  return { ...(await call({ route: '/api/trace', body, json: true })), log };
}

function runCommand(args, preload = []) {
  return spawnSync(process.execPath, [...preload, bin, ...args], { encoding: 'utf8' });
}

for (const [label, code, api, command, server] of refusals) {
  test(`${label}: ${code} through the API, the command and the server`, async (t) => {
    if (api) {
      await assert.rejects(api(), (error) => {
        assert.strictEqual(error.code, code);
        const isOption = code === codes.OPTION;
        assert.strictEqual(error instanceof TypeError || error instanceof RangeError, isOption);
        assert.strictEqual(error instanceof plotsift.PlotsiftError, !isOption);
        return true;
      });
    }
    const [args, status] = command;
    const run = runCommand(args);
    assert.strictEqual(run.status, status, run.stderr);
    assert.match(run.stderr, /^plotsift: [^\n]+\n$/);
    assert.doesNotMatch(run.stderr, /internal error|\n\s+at /);
    if (server) {
      const [request, httpStatus] = server;
      const answer = await serverAnswer(t, request);
      assert.deepStrictEqual([answer.status, answer.body.code], [httpStatus, code]);
      assert.deepStrictEqual(answer.log, []);
    }
  });
}

test('a fault of plotsift itself is ERR_INTERNAL: a 500 logged once, one line from the command', async (t) => {
  // An automatic trace reads the image's layout; a fault there stands for any bug in tracing.
  t.mock.method(ImageSession.prototype, 'layout', () => {
    throw new TypeError("Cannot read properties of undefined (reading 'mask')");
  });
  const answer = await serverAnswer(t, { trace: { color: line.color } });
  assert.deepStrictEqual(
    [answer.status, answer.body, answer.log],
    [
      500,
      { error: 'internal error', code: codes.INTERNAL },
      ["Cannot read properties of undefined (reading 'mask')"],
    ],
  );
  const run = runCommand(['colors', chart], ['--require', fault]);
  assert.strictEqual(run.status, 1);
  assert.match(run.stderr, /^plotsift: [^\n]*internal error: Cannot read properties[^\n]*\n$/);
});
