'use strict';

// One exclusion rule for every selection: a rectangle leaves out the pixels whose column
// and row lie between its corners, whatever its size or sign, under the fixed radius
// (a tolerance given) and the colour model (none given) alike, through the API and the
// page's server.
const test = require('node:test');
const assert = require('node:assert');
const { PNG } = require('pngjs');
const { digitize, readImage } = require('../..');
const { ImageSession } = require('../../lib/session');
const { traceImage } = require('../../lib/serve/trace-image');

// Four solid red 5 x 5 markers on white, their centres at (12, 10), (42, 10), (12, 30)
// and (42, 30).
const width = 60;
const height = 40;
const corners = [
  [10, 8],
  [40, 8],
  [10, 28],
  [40, 28],
];

function markersPng() {
  const png = new PNG({ width, height });
  png.data.fill(255);
  for (const [mx, my] of corners) {
    for (let y = my; y < my + 5; y++) {
      for (let x = mx; x < mx + 5; x++) png.data.set([255, 0, 0], (y * width + x) * 4);
    }
  }
  return PNG.sync.write(png);
}

const bytes = markersPng();
const pixelAxes = {
  xAxis: [
    [0, 0],
    [1, 1],
  ],
  yAxis: [
    [0, 0],
    [1, 1],
  ],
};
const base = { color: '#ff0000', mode: 'points-fission', ...pixelAxes };
const models = [
  ['the fixed radius', { tolerance: 0 }],
  ['the colour model', {}],
];

// The centres of the markers no rectangle touches.
function centresOutside(exclude) {
  const kept = corners.filter(([mx, my]) =>
    exclude.every(([x0, y0, x1, y1]) => mx + 4 < x0 || mx > x1 || my + 4 < y0 || my > y1),
  );
  return found({ pixelX: kept.map(([mx]) => mx + 2), pixelY: kept.map(([, my]) => my + 2) });
}

const boxes = [
  ['nothing', []],
  ['huge corners', [[0, 0, 1e20, 1e20]]],
  ['hugely negative corners', [[-1e20, -1e20, 20, 15]]],
  ['negative corners', [[-5, 20, 16, 50]]],
  ['fractional corners around one marker', [[39.5, 7.5, 44.5, 12.5]]],
  ['outside the image', [[1000, 1000, 2000, 2000]]],
  [
    'overlapping rectangles',
    [
      [0, 0, 30, 20],
      [5, 5, 50, 15],
    ],
  ],
];

// The points as [x, y] pairs in x order: the server orders points for the page.
function found({ pixelX, pixelY }) {
  const pairs = Array.from(pixelX, (x, i) => [x, pixelY[i]]);
  return pairs.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
}

for (const [model, selection] of models) {
  test(`${model}: each rectangle leaves out the pixels between its corners`, async () => {
    for (const [label, exclude] of boxes) {
      const result = await digitize(bytes, { ...base, ...selection, exclude });
      assert.deepStrictEqual(found(result), centresOutside(exclude), label);
    }
  });

  test(`${model}: the page's server leaves out what digitize does`, async () => {
    const session = new ImageSession(await readImage(bytes));
    for (const [label, exclude] of boxes) {
      const traced = await traceImage(session, { ...base, ...selection, exclude });
      assert.deepStrictEqual(found(traced), centresOutside(exclude), label);
    }
  });

  for (const [label, rect] of [
    ['NaN', [0, NaN, 5, 5]],
    ['reversed', [30, 20, 10, 5]],
  ]) {
    test(`${model}: a ${label} rectangle is refused as exclude`, async () => {
      await assert.rejects(
        digitize(bytes, { ...base, ...selection, exclude: [rect] }),
        (error) => error instanceof RangeError && error.option === 'exclude',
      );
    });
  }
}
