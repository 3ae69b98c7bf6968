'use strict';

// Includes point one way: binding -> dispatch -> extractors -> grouping -> kernel,
// and only the binding sees Node-API.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const src = path.join(__dirname, '..', '..', 'src');
const layers = ['binding', 'dispatch', 'extractors', 'grouping', 'kernel'];

function includesOf(layer) {
  const found = [];
  for (const file of fs.readdirSync(path.join(src, layer))) {
    const text = fs.readFileSync(path.join(src, layer, file), 'utf8');
    for (const [, header] of text.matchAll(/^#include\s+[<"]([^">]+)[">]/gm)) {
      found.push({ file: `${layer}/${file}`, header });
    }
  }
  return found;
}

test('only the binding includes the Node-API headers', () => {
  for (const layer of layers.slice(1)) {
    for (const { file, header } of includesOf(layer)) {
      assert.ok(!/^(napi|node_api|js_native_api)/.test(header), `${file} includes ${header}`);
    }
  }
});

test('each layer includes only itself and the layers below it', () => {
  layers.forEach((layer, level) => {
    for (const { file, header } of includesOf(layer)) {
      const target = layers.indexOf(header.split('/')[0]);
      if (target < 0) continue;
      assert.ok(target >= level, `${file} reaches up to ${header}`);
    }
  });
});
