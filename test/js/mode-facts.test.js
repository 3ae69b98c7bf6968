'use strict';

// The mode facts live in one table per language: the addon's rows in
// src/dispatch/mode_table.cc, the package's lib/modes.js, and the Mode union of
// index.d.ts is their type. All three name the same modes in the same order, and the
// grouping method of each addon row is the grouping lib/modes.js states for the mode;
// the C++ benchmark traces each mode on the chart of its kind.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const { modes } = require('../..');
const { modeFacts } = require('../../lib/modes');

const root = path.join(__dirname, '..', '..');
const read = (file) => fs.readFileSync(path.join(root, file), 'utf8');

function tableRows() {
  const table = read('src/dispatch/mode_table.cc');
  const rows = table.matchAll(/^\s*\{"([^"]*)",\s*(\w+|std::nullopt),\s*Reading::\w+\},/gm);
  return [...rows].map(([, name, method]) => ({
    name,
    method: method === 'std::nullopt' ? '' : method,
  }));
}

function unionNames() {
  const union = read('index.d.ts').match(/export type Mode =([^;]*);/);
  assert.ok(union, 'index.d.ts declares the Mode union');
  return [...union[1].matchAll(/'([^']*)'/g)].map((m) => m[1]);
}

test('the addon table, lib/modes.js and index.d.ts name the same modes in one order', () => {
  const names = [...modes];
  assert.ok(names.length > 0, 'lib/modes.js names the modes');
  assert.deepStrictEqual(
    tableRows().map((row) => row.name),
    names,
  );
  assert.deepStrictEqual(unionNames(), names);
});

test('each addon row groups its pixels as lib/modes.js says', () => {
  for (const { name, method } of tableRows()) {
    const grouping = modeFacts[name].grouping;
    if (method === '') assert.ok(['clusters', 'compartments'].includes(grouping), name);
    else assert.strictEqual(method, grouping, name);
  }
});

test('the C++ benchmark traces every mode on the chart of its kind', () => {
  const table = read('bench/mode_bench.cc');
  const rows = [...table.matchAll(/^\s*\{"([^"]*)",\s*Chart_kind::(\w+)\},/gm)];
  assert.deepStrictEqual(
    rows.map(([, name]) => name),
    [...modes],
  );
  for (const [, name, chart] of rows) assert.strictEqual(chart, modeFacts[name].kind, name);
});
