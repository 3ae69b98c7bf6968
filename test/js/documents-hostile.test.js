'use strict';

// Documents built to exhaust one limit each (samples/documents/hostile, made by its
// make-hostile.js): each is refused before the work it would cost, through the API with
// a stable code and through the command as one line naming the file, exit status 1.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { digitize, readDocument, codes } = require('../..');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const hostile = path.join(__dirname, '..', '..', 'samples', 'documents', 'hostile');

// [file, code, what the line says]
const files = [
  [
    'decompression-bomb.pdf',
    codes.DOCUMENT_LIMIT,
    /a compressed stream inflates to more than 256 MB/,
  ],
  ['ten-thousand-pages.pdf', codes.DOCUMENT_LIMIT, /has 10000 pages, more than the limit of 2000/],
  ['nested-forms.pdf', codes.DOCUMENT_LIMIT, /nests graphics states or forms more than 256 deep/],
  ['damaged-xref.pdf', codes.DOCUMENT_DAMAGED, /damaged PDF/],
  ['huge-image.pdf', codes.DOCUMENT_LIMIT, /declares 100000 x 100000 pixels/],
  ['entity-expansion.svg', codes.DOCUMENT_LIMIT, /declares entities/],
  ['use-explosion.svg', codes.DOCUMENT_LIMIT, /places more than 1000000 elements/],
];

for (const [name, code, says] of files) {
  test(`${name}: ${code}, one line`, async () => {
    const file = path.join(hostile, name);
    const read = name.endsWith('.pdf') ? () => readDocument(file) : () => digitize(file);
    await assert.rejects(read(), (error) => {
      assert.strictEqual(error.code, code);
      assert.match(error.message, says);
      return true;
    });
    const run = spawnSync(process.execPath, [bin, 'trace', file], { encoding: 'utf8' });
    assert.strictEqual(run.status, 1, run.stderr);
    assert.match(
      run.stderr,
      new RegExp(`^plotsift: [^\\n]*${name.replace('.', '\\.')}: [^\\n]+\\n$`),
    );
    assert.match(run.stderr, says);
  });
}

// The thread's deadline and heap ceiling, each made small enough for a sample paper to
// reach: one line and a document limit, never a hung or ended process.
const { runIsolated } = require('../../lib/document/isolate');
const { defaultLimits } = require('../../lib/document/limits');
const fs = require('node:fs');

const paper = fs.readFileSync(path.join(hostile, '..', 'papers', 'long-paper.pdf'));
const ceilings = [
  ['a deadline', { timeLimitMs: 1 }, /took longer than 0\.001 s/],
  ['a heap ceiling', { heapLimitMb: 4 }, /needs more than 4 MB of memory/],
];

for (const [label, limits, says] of ceilings) {
  test(`reading past ${label} is a document limit`, async () => {
    await assert.rejects(
      runIsolated(paper, { kind: 'list' }, { ...defaultLimits, ...limits }),
      (error) => {
        assert.strictEqual(error.code, codes.DOCUMENT_LIMIT);
        assert.match(error.message, says);
        return true;
      },
    );
  });
}
