'use strict';

// Includes point one way, and only the binding sees Node-API. The core runs
// binding -> dispatch -> extractors -> grouping -> kernel; the image layers sit beside it
// below the binding: chart -> settings, axes -> analysis -> raster -> kernel, and
// evidence -> analysis.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const src = path.join(__dirname, '..', '..', 'src');

// Each layer and the layers it may include (itself always).
const reaches = {
  binding: [
    'dispatch',
    'extractors',
    'grouping',
    'kernel',
    'chart',
    'settings',
    'axes',
    'analysis',
    'evidence',
    'raster',
  ],
  dispatch: ['extractors', 'grouping', 'kernel'],
  extractors: ['grouping', 'kernel'],
  grouping: ['kernel'],
  kernel: [],
  chart: ['settings', 'axes', 'analysis', 'raster', 'kernel'],
  settings: ['analysis', 'raster', 'kernel'],
  axes: ['analysis', 'raster', 'kernel'],
  analysis: ['raster', 'kernel'],
  evidence: ['analysis', 'raster', 'kernel'],
  raster: ['kernel'],
  portable: [],
};
const layers = Object.keys(reaches);

function includesOf(layer) {
  const dir = path.join(src, layer);
  if (!fs.existsSync(dir)) return [];
  const found = [];
  for (const file of fs.readdirSync(dir)) {
    const text = fs.readFileSync(path.join(dir, file), 'utf8');
    for (const [, header] of text.matchAll(/^#include\s+[<"]([^">]+)[">]/gm)) {
      found.push({ file: `${layer}/${file}`, header });
    }
  }
  return found;
}

test('every folder under src is a known layer', () => {
  const folders = fs
    .readdirSync(src)
    .filter((name) => fs.statSync(path.join(src, name)).isDirectory());
  for (const folder of folders)
    assert.ok(layers.includes(folder), `src/${folder} is not in the layer map`);
});

test('only the binding includes the Node-API headers', () => {
  for (const layer of layers.filter((name) => name !== 'binding')) {
    for (const { file, header } of includesOf(layer)) {
      assert.ok(!/^(napi|node_api|js_native_api)/.test(header), `${file} includes ${header}`);
    }
  }
});

test('each layer includes only itself and the layers it may reach', () => {
  for (const layer of layers) {
    for (const { file, header } of includesOf(layer)) {
      const target = header.split('/')[0];
      if (!layers.includes(target) || target === layer) continue;
      assert.ok(reaches[layer].includes(target), `${file} reaches ${header}`);
    }
  }
});

// lib/ follows the pipeline: decode -> selection -> analysis -> planning -> tracing ->
// calibration -> output, with the axes read from the analysis' layout, the evidence
// readers (error bars, boxes, bands) below the analysis and the reading of documents (PDF
// pages, vector drawings) beside the decoding; cli/ and serve/ are
// the entries that may use every step. A step requires only the steps it builds on, and
// of lib's own top-level modules only the shared ones (never digitize or analyze, which
// drive the steps). shared/ holds the pure functions the page imports too: it requires
// nothing, and every step may use it.
const lib = path.join(__dirname, '..', '..', 'lib');
const libReaches = {
  decode: [],
  document: ['decode', 'selection', 'output'],
  selection: [],
  analysis: ['selection', 'tracing', 'evidence'],
  evidence: ['calibration'],
  axes: ['decode', 'analysis'],
  planning: ['analysis', 'selection', 'tracing', 'calibration', 'evidence'],
  tracing: [],
  calibration: [],
  output: ['selection'],
  native: [],
  cli: [
    'decode',
    'document',
    'selection',
    'analysis',
    'axes',
    'planning',
    'calibration',
    'evidence',
    'output',
    'serve',
  ],
  serve: ['decode', 'document', 'selection', 'analysis', 'axes', 'planning', 'output'],
  shared: [],
};
const shared = ['addon', 'errors', 'file-name', 'modes', 'numbers', 'options', 'project'];

function libRequires(folder) {
  const found = [];
  for (const file of fs.readdirSync(path.join(lib, folder))) {
    const text = fs.readFileSync(path.join(lib, folder, file), 'utf8');
    for (const [, required] of text.matchAll(/require\('(\.[^']*)'\)/g)) {
      const target = path.relative(lib, path.resolve(lib, folder, required)).split(path.sep);
      found.push({ file: `${folder}/${file}`, required, target });
    }
  }
  return found;
}

test('every folder under lib is a known step of the pipeline', () => {
  const folders = fs
    .readdirSync(lib)
    .filter((name) => fs.statSync(path.join(lib, name)).isDirectory());
  assert.deepStrictEqual(folders.sort(), Object.keys(libReaches).sort());
});

test('each step of lib requires only the steps it builds on and shared modules', () => {
  for (const folder of Object.keys(libReaches)) {
    for (const { file, required, target } of libRequires(folder)) {
      if (target[0] === '..' || target[0] === folder) continue;
      assert.notStrictEqual(folder, 'shared', `${file} requires ${required}`);
      if (target[0] === 'shared') continue;
      if (target.length === 1) {
        const entry = folder === 'cli' || folder === 'serve';
        assert.ok(entry || shared.includes(target[0]), `${file} requires ${required}`);
      } else {
        assert.ok(libReaches[folder].includes(target[0]), `${file} requires ${required}`);
      }
    }
  }
});
