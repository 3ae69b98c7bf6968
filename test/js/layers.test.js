'use strict';

// Includes point one way, and only the binding sees Node-API. The core runs
// binding -> dispatch -> extractors -> grouping -> kernel; the image layers sit beside it
// below the binding: axes -> analysis -> raster -> kernel.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const src = path.join(__dirname, '..', '..', 'src');

// Each layer and the layers it may include (itself always).
const reaches = {
  binding: ['dispatch', 'extractors', 'grouping', 'kernel', 'axes', 'analysis', 'raster'],
  dispatch: ['extractors', 'grouping', 'kernel'],
  extractors: ['grouping', 'kernel'],
  grouping: ['kernel'],
  kernel: [],
  axes: ['analysis', 'raster', 'kernel'],
  analysis: ['raster', 'kernel'],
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
