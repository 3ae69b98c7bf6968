'use strict';

// Charts turned on the page (scans, photos squared up by eye): the turn found from the
// frame, ticks, gridlines and text; the chart read upright; the points and the
// calibration given back in the image's own pixels, the calibration as an affine map.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const { digitize, readImage, stopOcr } = require('../..');
const addon = require('../../lib/addon');
const { uprightFrame } = require('../../lib/axes/upright-view');
const { scoreSeries } = require('../../scripts/accuracy/score');
const { truthPixels } = require('../../scripts/accuracy/truth-map');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples');
const truthOf = (name) => JSON.parse(fs.readFileSync(path.join(samples, `${name}.json`), 'utf8'));
const fileOf = (name) => path.join(samples, path.dirname(name), truthOf(name).image);

// [chart, what it shows]; the turn each was made with is in its truth (0 when upright).
const turns = [
  ['renderers/r-base-markers-line-turn', 'a frame of two spines turned 3.2 degrees'],
  ['renderers/mpl-bmh-markers-line-turn', 'white gridlines on a grey fill'],
  ['renderers/sb-whitegrid-muted-scatter-turn', 'grey gridlines, no spines'],
  ['renderers/r-base-markers-line-scan', 'a scan: blur, noise, paper shade, JPEG 60'],
  ['renderers/lat-xyplot-b-scan', 'a scan turned the other way'],
  ['renderers/r-base-markers-line', 'upright: exactly 0'],
  ['renderers/mpl-fivethirtyeight-lines', 'upright, no spines: exactly 0'],
  ['renderers/gg-point-x200', 'upright at 200 %: exactly 0'],
  ['published/mpl-line-dashed', 'upright, a dashed line at a slant: exactly 0'],
];

// A turn found within a twentieth of a degree moves the far end of a 500 pixel frame by
// less than half a pixel.
for (const [name, what] of turns) {
  test(`the turn of ${name}: ${what}`, async () => {
    const truth = truthOf(name);
    const want = truth.degradation?.rotateDegrees ?? 0;
    const { degrees } = await addon.frameSkewAsync(await readImage(fileOf(name)));
    if (want === 0) assert.strictEqual(degrees, 0);
    else assert.ok(Math.abs(degrees - want) < 0.05, `found ${degrees}, turned ${want}`);
  });
}

test('the native turn and the frame agree on where a pixel goes', async () => {
  const width = 120;
  const height = 80;
  const data = new Uint8Array(width * height * 4).fill(255);
  const dot = [90, 20];
  for (let dy = 0; dy < 2; dy++) {
    for (let dx = 0; dx < 2; dx++) {
      const i = ((dot[1] + dy) * width + dot[0] + dx) * 4;
      data[i] = data[i + 1] = data[i + 2] = 0;
    }
  }
  const image = { width, height, data };
  const degrees = 4;
  const upright = await addon.uprightImageAsync(image, { degrees, background: [255, 255, 255] });
  let [sum, su, sv] = [0, 0, 0];
  for (let v = 0; v < upright.height; v++) {
    for (let u = 0; u < upright.width; u++) {
      const w = 255 - upright.data[(v * upright.width + u) * 4];
      sum += w;
      su += w * u;
      sv += w * v;
    }
  }
  const frame = uprightFrame(image, upright, degrees);
  const [wantU, wantV] = frame.toUpright(dot[0] + 0.5, dot[1] + 0.5);
  assert.ok(Math.hypot(su / sum - wantU, sv / sum - wantV) < 0.1, `${su / sum}, ${sv / sum}`);
  const [x, y] = frame.toSource(wantU, wantV);
  assert.ok(Math.hypot(x - dot[0] - 0.5, y - dot[1] - 0.5) < 1e-9);
});

// The same turned chart, read with only the colour: the points come back in the image's
// pixels with their data values, the axes read upright and given as an affine map.
const charts = ['renderers/r-base-markers-line-turn', 'renderers/sb-whitegrid-muted-scatter-turn'];
for (const name of charts) {
  test(`${name} read with only the colour`, async () => {
    const truth = truthOf(name);
    for (const series of truth.series) {
      const result = await digitize(fileOf(name), { color: series.color });
      const { calibration } = result;
      assert.strictEqual(calibration.x.source, 'auto', calibration.x.reason);
      assert.strictEqual(calibration.y.source, 'auto', calibration.y.reason);
      assert.ok(Math.abs(calibration.skewDegrees - truth.degradation.rotateDegrees) < 0.05);
      const points = truthPixels(result, truth.axes, truth.degradation);
      const score = scoreSeries(points, series, truth.plotArea, result);
      assert.ok(score.f1Loose >= 0.9, `${series.color}: F1 ${score.f1Loose}`);
      // The affine map gives each point's values from its pixels in the image.
      const [a, b, c] = calibration.affine.coefficients.x;
      const [d, e, f] = calibration.affine.coefficients.y;
      for (let i = 0; i < result.x.length; i++) {
        const [px, py] = [result.pixelX[i], result.pixelY[i]];
        assert.ok(Math.abs(a * px + b * py + c - result.x[i]) < 1e-6 * (1 + Math.abs(result.x[i])));
        assert.ok(Math.abs(d * px + e * py + f - result.y[i]) < 1e-6 * (1 + Math.abs(result.y[i])));
      }
    }
  });
}

// The pixel in the turned image of a data point, from the chart's own transforms.
function pixelOf(truth, x, y) {
  const axisPixel = (axis, v) => axis.transform.offset + axis.transform.slope * v;
  const [px, py] = [axisPixel(truth.axes.x, x), axisPixel(truth.axes.y, y)];
  const a = (truth.degradation.rotateDegrees * Math.PI) / 180;
  const [cx, cy] = truth.degradation.centre;
  const [dx, dy] = [px - cx, py - cy];
  return [cx + dx * Math.cos(a) + dy * Math.sin(a), cy - dx * Math.sin(a) + dy * Math.cos(a)];
}

test('a turned chart calibrated by points of known value clicked in the image', async () => {
  const name = 'renderers/r-base-markers-line-turn';
  const truth = truthOf(name);
  const series = truth.series[1];
  const calibrationPoints = [
    [2, 0],
    [10, 0],
    [2, 80],
  ].map(([x, y]) => {
    const [px, py] = pixelOf(truth, x, y);
    return { px, py, x, y };
  });
  const result = await digitize(fileOf(name), { color: series.color, calibrationPoints });
  assert.strictEqual(result.calibration.x.source, 'given');
  const points = truthPixels(result, truth.axes, truth.degradation);
  const score = scoreSeries(points, series, truth.plotArea, result);
  assert.ok(score.f1Loose >= 0.9, `F1 ${score.f1Loose}`);
});

// Two-point axes map each pixel coordinate alone, on a turned chart as on any other; the
// warning says what calibrates a turned chart.
test('two-point axes given for a turned chart keep their meaning', async () => {
  const name = 'renderers/r-base-markers-line-turn';
  const xAxis = [
    [100, 2],
    [420, 10],
  ];
  const yAxis = [
    [280, 0],
    [60, 80],
  ];
  const result = await digitize(fileOf(name), { color: '#a020f0', xAxis, yAxis });
  const at = ([[p1, v1], [p2, v2]], p) => v1 + ((p - p1) * (v2 - v1)) / (p2 - p1);
  assert.ok(result.x.length > 5);
  result.x.forEach((v, i) => assert.ok(Math.abs(v - at(xAxis, result.pixelX[i])) < 1e-9));
  result.y.forEach((v, i) => assert.ok(Math.abs(v - at(yAxis, result.pixelY[i])) < 1e-9));
  assert.deepStrictEqual(result.calibration.xAxis, xAxis);
  assert.strictEqual(result.calibration.x.source, 'given');
  assert.strictEqual(result.calibration.affine, undefined);
  assert.ok(
    result.warnings.some((w) => /turned .*calibrationPoints/.test(w)),
    result.warnings,
  );
});

test("a turned chart's calibration given again gives the same values", async () => {
  const file = fileOf('renderers/r-base-markers-line-turn');
  const color = '#a020f0';
  const first = await digitize(file, { color });
  assert.strictEqual(first.calibration.xAxis, null);
  const again = await digitize(file, {
    color,
    calibrationPoints: first.calibration.calibrationPoints,
  });
  assert.strictEqual(again.x.length, first.x.length);
  first.x.forEach((v, i) => assert.ok(Math.abs(again.x[i] - v) < 1e-9 * (1 + Math.abs(v))));
  first.y.forEach((v, i) => assert.ok(Math.abs(again.y[i] - v) < 1e-9 * (1 + Math.abs(v))));
});
