'use strict';

// One chart of each kind saved at 100, 300 and 600 dpi (samples/scales) reads back the
// same with only its colour given: the settings and thresholds scale with the chart,
// not with its pixels, so a higher resolution changes neither how many points come
// back nor where they are beyond the lowest resolution's pixel precision.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { digitize, stopOcr } = require('../..');

const folder = path.join(__dirname, '..', '..', 'samples', 'scales');
const truth = JSON.parse(fs.readFileSync(path.join(folder, 'truth.json'), 'utf8'));
const spanX = Math.max(...truth.x) - Math.min(...truth.x);
const spanY = Math.max(...truth.y) - Math.min(...truth.y);

// Within 0.2 % of the span, or within a pixel and a half where a pixel of the chart is
// coarser than that (at 100 dpi a pixel is about 0.3 % of the y span).
const withinSpan = 0.002;
const withinPixels = 1.5;

// Data units per pixel along one axis of a result.
function unitsPerPixel(values, pixels) {
  return (Math.max(...values) - Math.min(...values)) / (Math.max(...pixels) - Math.min(...pixels));
}

async function read(kind, dpi) {
  const file = path.join(folder, `${kind}-${dpi}.png`);
  const result = await digitize(file, { color: truth.color });
  assert.strictEqual(result.calibration.x.source, 'auto', `${kind} ${dpi} dpi: x axis`);
  assert.strictEqual(result.calibration.y.source, 'auto', `${kind} ${dpi} dpi: y axis`);
  return result;
}

// The true line's y at x, between the drawn vertices.
function lineAt(x) {
  const i = Math.min(Math.max(Math.floor(x), 0), truth.x.length - 2);
  return truth.y[i] + (truth.y[i + 1] - truth.y[i]) * (x - truth.x[i]);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const placed = [
  ['markers', 'the marker centres'],
  ['bars', 'the bar tops'],
];

for (const [kind, what] of placed) {
  test(`${what} come back alike at every resolution`, async () => {
    for (const dpi of truth.dpi) {
      const { x, y, pixelX, pixelY } = await read(kind, dpi);
      assert.strictEqual(x.length, truth.x.length, `${kind} at ${dpi} dpi`);
      const nearX = Math.max(withinSpan * spanX, withinPixels * unitsPerPixel(x, pixelX));
      const nearY = Math.max(withinSpan * spanY, withinPixels * unitsPerPixel(y, pixelY));
      const order = [...x.keys()].sort((a, b) => x[a] - x[b]);
      order.forEach((at, i) => {
        const label = `${kind} at ${dpi} dpi, point ${i}: (${x[at]}, ${y[at]})`;
        assert.ok(Math.abs(x[at] - truth.x[i]) <= nearX, label);
        assert.ok(Math.abs(y[at] - truth.y[i]) <= nearY, label);
      });
    }
  });
}

test('the line keeps its length, its place and about its count at every resolution', async () => {
  const counts = [];
  for (const dpi of truth.dpi) {
    const { x, y } = await read('line', dpi);
    const label = `line at ${dpi} dpi`;
    counts.push(x.length);
    assert.ok(Math.min(...x) - truth.x[0] <= 0.02 * spanX, `${label}: starts at ${Math.min(...x)}`);
    assert.ok(
      truth.x.at(-1) - Math.max(...x) <= 0.02 * spanX,
      `${label}: ends at ${Math.max(...x)}`,
    );
    const off = [...x].map((value, i) => Math.abs(y[i] - lineAt(value)));
    assert.ok(median(off) <= withinSpan * spanY, `${label}: median off the line ${median(off)}`);
    // Walk points at the corners sit inside the stroke, a stroke width from the vertex.
    assert.ok(Math.max(...off) <= 0.01 * spanY, `${label}: farthest off ${Math.max(...off)}`);
  }
  assert.ok(Math.max(...counts) <= 1.1 * Math.min(...counts), `points: ${counts.join(', ')}`);
});

test.after(() => stopOcr());
