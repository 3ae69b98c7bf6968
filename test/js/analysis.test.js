'use strict';

// The raster analysis as users meet it: digitize with only a colour (or none) and
// analyze, on small anti-aliased charts painted here: the colour model, the plot area,
// gridlines and legend, bridging of occlusions, markers told from their line, and the
// settings chosen.
const test = require('node:test');
const assert = require('node:assert');
const { digitize, analyze } = require('../..');
const { Painter, axesFrame } = require('./support/paint-chart');

const blue = '#1f77b4';
const orange = '#ff7f0e';
const frameBox = [40, 20, 280, 200];

function chart(draw) {
  const painter = new Painter(320, 240);
  axesFrame(painter, frameBox);
  draw(painter);
  return painter;
}

// Blocks of blends from white to the colour on a white page: block k (8 x 8 pixels) is
// coverage (k + 0.5) / 10, so blocks 5 to 9 are covered more than half.
function gradient(color) {
  const painter = new Painter(160, 60);
  for (let k = 0; k < 10; k++) painter.rect(8 * k + 20, 20, 8 * k + 28, 28, color, (k + 0.5) / 10);
  return painter;
}

test('the colour model takes a pixel when the colour covers at least half of it', async (t) => {
  const cases = [
    { name: 'blue on white', color: blue, paint: blue, columns: 5 },
    { name: 'orange on white', color: orange, paint: orange, columns: 5 },
    { name: 'another colour is never taken', color: blue, paint: orange, columns: 0 },
  ];
  for (const { name, color, paint, columns } of cases) {
    await t.test(name, async () => {
      const found = await digitize(gradient(paint).png(), { color, mode: 'points-fission' });
      assert.strictEqual(found.selected, columns * 64);
    });
  }
  await t.test('JPEG noise keeps the blends of one half and more', async () => {
    const found = await digitize(gradient(blue).jpeg(90), { color: blue, mode: 'points-fission' });
    assert.ok(Math.abs(found.selected - 5 * 64) <= 24, `selected ${found.selected}`);
  });
  await t.test('an explicit tolerance is the fixed radius, exactly', async () => {
    const found = await digitize(gradient(blue).png(), {
      color: blue,
      tolerance: 20,
      mode: 'points-fission',
    });
    assert.strictEqual(found.selected, 64);
  });
});

test('analyze finds the plot area, its gridlines and a framed legend', async (t) => {
  const withLegend = chart((p) => {
    p.rect(190, 30, 270, 70, '#ffffff', 0.8).frame(190, 30, 270, 70, 1, '#cccccc');
    p.segment(198, 42, 218, 42, 1.5, blue).rect(224, 39, 260, 45, '#000000');
    p.segment(198, 58, 218, 58, 1.5, orange).rect(224, 55, 260, 61, '#000000');
    p.polyline(
      [
        [50, 180],
        [150, 120],
        [270, 150],
      ],
      1.5,
      blue,
    );
    p.polyline(
      [
        [50, 100],
        [150, 160],
        [270, 110],
      ],
      1.5,
      orange,
    );
  });
  const found = await analyze(withLegend.png());
  await t.test('plot area: the spines', () => {
    const [x0, y0, x1, y1] = found.plotArea;
    assert.ok(Math.abs(x0 - 39) <= 1 && Math.abs(y0 - 19) <= 1, `${found.plotArea}`);
    assert.ok(Math.abs(x1 - 280) <= 1 && Math.abs(y1 - 200) <= 1, `${found.plotArea}`);
  });
  await t.test('gridlines: four each way', () => {
    const count = (o) => found.gridlines.filter((g) => g.orientation === o).length;
    assert.deepStrictEqual([count('horizontal'), count('vertical')], [4, 4]);
  });
  await t.test('legend: the frame and one entry per series', () => {
    const [x0, y0, x1, y1] = found.legend.box;
    assert.ok(x0 <= 190 && y0 <= 31 && x1 >= 269 && y1 >= 69, `${found.legend.box}`);
    assert.deepStrictEqual(found.legend.entries.map((e) => e.color).sort(), [blue, orange].sort());
  });
  await t.test('series: the two colours, greys set apart', () => {
    assert.deepStrictEqual(found.series.map((s) => s.color).sort(), [blue, orange].sort());
  });
});

test('a legend swatch, a title or tick labels in the series colour never change the result', async () => {
  const curve = [
    [50, 150],
    [100, 90],
    [150, 130],
    [200, 60],
    [270, 100],
  ];
  const plain = chart((p) => p.polyline(curve, 1.5, blue));
  const decorated = chart((p) => {
    p.polyline(curve, 1.5, blue);
    p.rect(180, 30, 270, 52, '#ffffff', 0.8).frame(180, 30, 270, 52, 1, '#cccccc');
    p.segment(188, 41, 208, 41, 1.5, blue).rect(214, 38, 260, 44, '#000000');
    p.rect(120, 4, 200, 12, blue);
    for (let x = 40; x <= 280; x += 60) p.rect(x - 6, 206, x + 6, 214, blue);
  });
  const a = await digitize(plain.png(), { color: blue });
  const b = await digitize(decorated.png(), { color: blue });
  assert.deepStrictEqual([...b.pixelX], [...a.pixelX]);
  assert.deepStrictEqual([...b.pixelY], [...a.pixelY]);
});

// A bar 30 px wide cut by a vertical line of other ink: bridged when the line is thin
// (the gap is no longer than the occluder is thick), not when the gap is background.
test('occlusions are bridged up to the occluder thickness, gaps of background are not', async (t) => {
  const cases = [
    { name: 'a gridline 1 px wide', width: 1, color: '#b0b0b0', bars: 1 },
    { name: 'another series 3 px wide', width: 3, color: orange, bars: 1 },
    { name: 'a gap of background 2 px wide', width: 2, color: '#ffffff', bars: 2 },
  ];
  for (const { name, width, color, bars } of cases) {
    await t.test(name, async () => {
      const painter = chart((p) => {
        p.rect(100, 40, 130, 200, blue);
        p.rect(115, 20, 115 + width, 200, color);
      });
      const found = await digitize(painter.png(), { color: blue, mode: 'bar_vertical-fission' });
      assert.strictEqual(found.x.length, bars);
    });
  }
});

test('markers touching their line are found apart from it, whatever their shape', async (t) => {
  const centres = [
    [60, 160],
    [100, 110],
    [140, 140],
    [180, 70],
    [220, 120],
    [260, 90],
  ];
  for (const shape of ['disc', 'triangle', 'diamond']) {
    await t.test(shape, async () => {
      const painter = chart((p) => {
        p.polyline(centres, 1.5, blue);
        for (const [x, y] of centres) p[shape](x, y, 5, blue);
      });
      const found = await digitize(painter.png(), { color: blue });
      assert.strictEqual(
        found.settings.mode,
        'points_curves-fission',
        found.settings.reasons.join('\n'),
      );
      assert.strictEqual(found.markerCount, centres.length);
      const markers = Array.from({ length: found.markerCount }, (_, i) => [
        found.pixelX[i],
        found.pixelY[i],
      ]);
      for (const [x, y] of centres) {
        const near = markers.some(
          ([mx, my]) =>
            Math.hypot(mx + 0.5 - x, my + 0.5 - (y + (shape === 'triangle' ? 0.25 : 0))) < 2,
        );
        assert.ok(near, `no marker near ${x},${y}: ${JSON.stringify(markers)}`);
      }
    });
  }
});

test('settings are chosen from the mask, and explicit ones win', async (t) => {
  const bars = chart((p) => {
    for (const [x, top] of [
      [60, 120],
      [110, 60],
      [160, 150],
      [210, 90],
    ])
      p.rect(x, top, x + 30, 200, blue);
  });
  const cases = [
    { name: 'bars with gaps', options: {}, mode: 'bar_vertical-fission', points: 4 },
    { name: 'an explicit mode', options: { mode: 'histogram' }, mode: 'histogram', points: 4 * 31 },
    { name: 'an explicit size', options: { size: 40 }, mode: 'bar_vertical-fission', points: 1 },
  ];
  for (const { name, options, mode, points } of cases) {
    await t.test(name, async () => {
      const found = await digitize(bars.png(), { color: blue, ...options });
      assert.strictEqual(found.settings.mode, mode);
      assert.ok(found.settings.reasons.length >= 2);
      if (name !== 'an explicit mode') assert.strictEqual(found.x.length, points);
    });
  }
});

test('digitize without a colour traces every series', async () => {
  const painter = chart((p) => {
    p.polyline(
      [
        [50, 150],
        [270, 60],
      ],
      1.5,
      blue,
    );
    for (const [x, y] of [
      [80, 80],
      [160, 120],
      [240, 170],
    ])
      p.disc(x, y, 5, orange);
  });
  const found = await digitize(painter.png());
  const kinds = found.series.map((s) => [s.color, s.settings.mode]);
  assert.deepStrictEqual(
    kinds.sort(),
    [
      [blue, 'curves-fission'],
      [orange, 'points-fission'],
    ].sort(),
  );
  const markers = found.series.find((s) => s.color === orange);
  assert.strictEqual(markers.x.length, 3);
});

// 433 x 433 red squares of 2 x 2 pixels, 1 pixel apart: more points and more blobs than
// a call's arguments can hold on the stack, where a list spread into a call overflows.
function manyMarkers() {
  const { PNG } = require('pngjs');
  const side = 1300;
  const png = new PNG({ width: side, height: side });
  png.data.fill(255);
  for (let y = 0; y + 1 < side; y += 3)
    for (let x = 0; x + 1 < side; x += 3)
      for (const at of [0, 1, side, side + 1])
        png.data.set([214, 39, 40, 255], (y * side + x + at) * 4);
  return PNG.sync.write(png);
}

test('a scatter of 187489 small markers is traced, whole, with settings chosen or given', async () => {
  const bytes = manyMarkers();
  const fixed = { color: '#d62728', xAxis: null, yAxis: null };
  const given = await digitize(bytes, { ...fixed, mode: 'points-fission' });
  assert.deepStrictEqual([given.x.length, given.selected], [433 * 433, 4 * 433 * 433]);
  const chosen = await digitize(bytes, fixed);
  assert.strictEqual(chosen.selected, 4 * 433 * 433);
});

// Charts where a line or a bar hides part of a series: the settings analyze suggests are
// the ones digitize reads with, occlusions bridged alike.
const path = require('node:path');
const samples = path.join(__dirname, '..', '..', 'samples');

test('analyze suggests the settings digitize reads each series with', async (t) => {
  for (const name of ['published/mpl-hist-density.png', 'patterns/p2-line-over-histogram.png']) {
    await t.test(name, async () => {
      const file = path.join(samples, name);
      const { series: suggested } = await analyze(file);
      const { series: read } = await digitize(file, { xAxis: null, yAxis: null });
      assert.strictEqual(suggested.length, read.length);
      suggested.forEach((s, i) => {
        const { settings } = read[i];
        assert.strictEqual(s.suggested.mode, settings.mode, s.color);
        const chosen = settings.reasons.slice(
          0,
          settings.reasons.findIndex((r) => r.startsWith('selection:')),
        );
        assert.deepStrictEqual(s.suggested.reasons.slice(0, chosen.length), chosen, s.color);
      });
    });
  }
});
