'use strict';

// The mode names live in one table per language: the addon's rows in
// src/dispatch/mode_table.cc, the package's module lib/modes.js, and the Mode union of
// index.d.ts. All three must name the same modes in the same order.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const { modes } = require('../..');

const root = path.join(__dirname, '..', '..');
const read = (file) => fs.readFileSync(path.join(root, file), 'utf8');

function tableNames() {
  const table = read('src/dispatch/mode_table.cc');
  return [...table.matchAll(/^\s*\{"([^"]*)",\s*"[^"]*",\s*Reading::\w+\},/gm)].map((m) => m[1]);
}

function unionNames() {
  const union = read('index.d.ts').match(/export type Mode =([^;]*);/);
  assert.ok(union, 'index.d.ts declares the Mode union');
  return [...union[1].matchAll(/'([^']*)'/g)].map((m) => m[1]);
}

test('the addon table, lib/modes.js and index.d.ts name the same modes in one order', () => {
  const names = [...modes];
  assert.strictEqual(names.length, 13);
  assert.deepStrictEqual(tableNames(), names);
  assert.deepStrictEqual(unionNames(), names);
});
