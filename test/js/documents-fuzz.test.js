'use strict';

// The vector reader on random operator lists (fixed seeds): whatever a damaged file's
// operators hold, reading them either gives a drawing of finite numbers and a chart
// reading, or refuses with a document limit; never another exception. A failing seed
// prints its operator list, ready to become a row of a table test.
const test = require('node:test');
const assert = require('node:assert');
const { drawingOfOperators, op } = require('../../lib/document/pdf-drawing');
const { readVectorChart } = require('../../lib/document/vector-chart');
const { defaultLimits } = require('../../lib/document/limits');
const { codes } = require('../../lib/errors');

function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const codesUsed = [...Object.values(op), 0, 999, -1];
const oddNumbers = [0, -0, 1, -1, 1e308, -1e308, NaN, Infinity, 1e-300, 0.5];

function valueOf(rand, depth = 0) {
  const pick = rand();
  if (pick < 0.45)
    return rand() < 0.2 ? oddNumbers[Math.floor(rand() * oddNumbers.length)] : (rand() - 0.5) * 800;
  if (pick < 0.55) return ['#1f77b4', '#000000', 'red', '', 'g_d0_f1'][Math.floor(rand() * 5)];
  if (pick < 0.6) return null;
  if (pick < 0.7 || depth > 2)
    return {
      unicode: String(Math.floor(rand() * 10)),
      width: rand() * 1000,
      isSpace: rand() < 0.1,
    };
  const length = Math.floor(rand() * 8);
  return Array.from({ length }, () => valueOf(rand, depth + 1));
}

function pathData(rand) {
  const data = [];
  const count = Math.floor(rand() * 12);
  for (let i = 0; i < count; i++) {
    const command = Math.floor(rand() * 6) - 0;
    data.push(command);
    for (let k = 0; k < [2, 2, 6, 4, 0, 1][command]; k++)
      data.push(rand() < 0.05 ? NaN : rand() * 600);
  }
  return rand() < 0.5 ? Float32Array.from(data) : data;
}

function operatorList(seed) {
  const rand = random(seed);
  const fnArray = [];
  const argsArray = [];
  const length = 20 + Math.floor(rand() * 300);
  for (let i = 0; i < length; i++) {
    const fn = codesUsed[Math.floor(rand() * codesUsed.length)];
    fnArray.push(fn);
    if (fn === op.constructPath)
      argsArray.push([[20, 22, 24, 28, 5][Math.floor(rand() * 5)], [pathData(rand)], null]);
    else if (fn === op.transform || fn === op.setTextMatrix)
      argsArray.push(
        Array.from({ length: 6 }, () =>
          rand() < 0.05 ? oddNumbers[Math.floor(rand() * oddNumbers.length)] : (rand() - 0.5) * 4,
        ),
      );
    else if (fn === op.showText)
      argsArray.push([
        Array.from({ length: Math.floor(rand() * 5) }, () =>
          rand() < 0.3 ? -rand() * 3000 : valueOf(rand, 3),
        ),
      ]);
    else
      argsArray.push(
        rand() < 0.1 ? null : Array.from({ length: Math.floor(rand() * 4) }, () => valueOf(rand)),
      );
  }
  return { fnArray, argsArray };
}

const fonts = (name) => (name === 'g_d0_f1' ? { fontMatrix: [0.001, 0, 0, 0.001, 0, 0] } : null);
const page = { transform: [1, 0, 0, -1, 0, 800] };
const seeds = Array.from({ length: 300 }, (_, i) => i + 1);

test('random operator lists give finite drawings or a document limit', () => {
  for (const seed of seeds) {
    const ops = operatorList(seed);
    try {
      const drawing = drawingOfOperators(ops, page, fonts, defaultLimits);
      for (const p of drawing.paths)
        assert.ok(p.box.every(Number.isFinite), 'a path box is finite');
      for (const g of drawing.glyphs)
        assert.ok([g.x, g.y, g.dx, g.dy, g.ux, g.uy].every(Number.isFinite), 'a glyph is finite');
      assert.ok(Array.isArray(readVectorChart(drawing).panels));
    } catch (error) {
      if (error.code === codes.DOCUMENT_LIMIT) continue;
      const shown = JSON.stringify(ops, (k, v) =>
        ArrayBuffer.isView(v) ? Array.from(v) : Number.isNaN(v) ? 'NaN' : v,
      );
      assert.fail(`seed ${seed}: ${error.stack}\noperators: ${shown}`);
    }
  }
});
