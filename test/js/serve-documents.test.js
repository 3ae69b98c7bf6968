'use strict';

// PDF papers through the page's server: a figure asked for that is not there is one
// clear refusal with its code, a raster figure becomes an image of the server that
// traces as any upload, and the papers kept are bounded by the upload limit.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { createServer } = require('../../lib/serve/server');

const papers = path.join(__dirname, '..', '..', 'samples', 'documents', 'papers');
const paper = (name) => fs.readFileSync(path.join(papers, name));

async function serve(t, options) {
  const served = createServer(options);
  const url = new URL(await served.listen(0));
  t.after(() => served.close());
  const headers = { 'x-plotsift-token': url.searchParams.get('token') };
  const call = async (route, body, type = 'application/json') => {
    const response = await fetch(new URL(`/api/${route}`, url), {
      method: 'POST',
      headers: { ...headers, 'content-type': type },
      body: type === 'application/json' ? JSON.stringify(body) : body,
    });
    return { status: response.status, body: await response.json() };
  };
  const upload = async (name) => (await call('documents', paper(name), 'application/pdf')).body;
  return { call, upload };
}

test('a figure that is not there is refused with its code, the server going on', async (t) => {
  const { call, upload } = await serve(t);
  const { id } = await upload('short-paper.pdf');
  const cases = [
    ['a page past the last', { page: 9 }, 422, 'ERR_DOCUMENT_FIGURE'],
    ['a figure past the last of its page', { page: 3, figure: 3 }, 422, 'ERR_DOCUMENT_FIGURE'],
    ['a page without figures', { page: 2 }, 422, 'ERR_DOCUMENT_FIGURE'],
    ['no page', { figure: 1 }, 400, 'ERR_HTTP_REQUEST'],
    ['a page that is no number', { page: '3' }, 400, 'ERR_OPTION'],
    ['an unknown field', { page: 3, file: '/etc/passwd' }, 400, 'ERR_HTTP_REQUEST'],
  ];
  for (const [label, body, status, code] of cases) {
    const answer = await call(`documents/${id}/figure`, body);
    assert.deepStrictEqual([answer.status, answer.body.code], [status, code], label);
    assert.match(answer.body.error, /\w/, label);
  }
  const read = await call(`documents/${id}/figure`, { page: 3, figure: 2 });
  assert.deepStrictEqual([read.status, read.body.kind, read.body.exact], [200, 'vector', true]);
});

test('a raster figure is an image of the server, traced as an upload is', async (t) => {
  const { call, upload } = await serve(t);
  const { id, figures } = await upload('raster-report.pdf');
  const [{ page, figure }] = figures;
  const { body } = await call(`documents/${id}/figure`, { page, figure });
  assert.deepStrictEqual([body.kind, body.image.width, body.image.height], ['raster', 500, 360]);
  const traced = await call('trace', { image: body.image.id, color: '#1f77b4' });
  assert.strictEqual(traced.status, 200);
  assert.ok(traced.body.x.length > 0);
});

test('papers kept are bounded by twice the upload limit, the oldest leaving first', async (t) => {
  const size = paper('long-paper.pdf').length;
  const { call, upload } = await serve(t, { maxBytes: size + 1 });
  const ids = [];
  for (let i = 0; i < 3; i++) ids.push((await upload('long-paper.pdf')).id);
  const statuses = [];
  for (const id of ids) statuses.push((await call(`documents/${id}/figure`, { page: 2 })).status);
  assert.deepStrictEqual(statuses, [404, 200, 200]);
});
