'use strict';

// Figures of several panels: analyze lists every panel of a grid of subplots, in reading
// order, each with its plot area and its printed name, and lists none for a chart of one
// panel; digitize reads one panel as a chart of its own ({ panel: N }), or every panel
// when none is asked for, its axes read from that panel's labels and its points in the
// figure's pixels.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const { analyze, digitize, stopOcr } = require('../..');
const { scoreSeries } = require('../../scripts/accuracy/score');
const { truthPixels } = require('../../scripts/accuracy/truth-map');

test.after(() => stopOcr());

const samples = path.join(__dirname, '..', '..', 'samples');
const truthOf = (name) => JSON.parse(fs.readFileSync(path.join(samples, `${name}.json`), 'utf8'));
const fileOf = (name) => path.join(samples, path.dirname(name), truthOf(name).image);

// [chart, panels expected]
const figures = [
  ['renderers/panels-1x2', 2],
  ['renderers/panels-2x2', 4],
  ['renderers/panels-2x3', 6],
  ['renderers/r-base-scatter', 0],
  ['renderers/sb-whitegrid-muted-scatter-scan', 0],
  ['published/mpl-markers-line', 0],
];

for (const [name, count] of figures) {
  test(`${name}: ${count} panels listed`, async () => {
    const { panels } = await analyze(fileOf(name));
    assert.strictEqual(panels.length, count);
    const truth = truthOf(name).panels || [];
    // Each true plot area lies within a pixel or two of the panel found over it.
    panels.forEach(({ panel, plotArea, label }, k) => {
      assert.strictEqual(panel, k);
      assert.strictEqual(label, truth[k].label, `${name} panel ${k}: label`);
      const want = truth[k].plotArea;
      const ends = [want.x0, want.y0, want.x1, want.y1];
      assert.ok(
        plotArea.every((v, i) => Math.abs(v - ends[i]) <= 2),
        `${name} panel ${k}: ${plotArea} for ${ends}`,
      );
    });
  });
}

test('a panel is read as a chart of its own, in the figure pixels', async () => {
  const name = 'renderers/panels-2x2';
  const truth = truthOf(name);
  for (const [k, panel] of truth.panels.entries()) {
    for (const series of truth.series.filter((s) => s.panel === k)) {
      const result = await digitize(fileOf(name), { color: series.color, panel: k });
      assert.strictEqual(result.panel, k);
      assert.strictEqual(result.calibration.x.source, 'auto', `panel ${k} x`);
      assert.strictEqual(result.calibration.y.source, 'auto', `panel ${k} y`);
      const points = truthPixels(result, panel.axes, null);
      const score = scoreSeries(points, series, panel.plotArea, result);
      assert.ok(score.f1Loose >= 0.75, `panel ${k} ${series.color}: F1 ${score.f1Loose}`);
    }
  }
});

// The series of each panel (their colours, in the truth's order) against what was found.
const coloursByPanel = (series) => {
  const out = new Map();
  for (const s of series) out.set(s.panel, [...(out.get(s.panel) ?? []), s.color]);
  return [...out.entries()].sort(([a], [b]) => a - b);
};

test('a figure of several panels is read panel by panel, each with its own axes', async () => {
  const name = 'renderers/panels-2x2';
  const truth = truthOf(name);
  const all = await digitize(fileOf(name));
  assert.deepStrictEqual(
    coloursByPanel(all.series).map(([panel, colours]) => [panel, colours.sort()]),
    coloursByPanel(truth.series).map(([panel, colours]) => [panel, colours.sort()]),
  );
  assert.deepStrictEqual(
    all.panels.map((p) => [p.panel, p.calibration.x.source, p.calibration.y.source]),
    truth.panels.map((_, k) => [k, 'auto', 'auto']),
  );
  for (const s of all.series) {
    const want = truth.series.find((t) => t.panel === s.panel && t.color === s.color);
    const panel = truth.panels[s.panel];
    const score = scoreSeries(truthPixels(s, panel.axes, null), want, panel.plotArea, s);
    assert.ok(score.f1Loose >= 0.75, `panel ${s.panel} ${s.color}: F1 ${score.f1Loose}`);
  }
  // One colour: each panel's points, the first panel's also at the top.
  const blue = await digitize(fileOf(name), { color: '#1f77b4' });
  assert.strictEqual(blue.panel, 0);
  assert.deepStrictEqual(Array.from(blue.x), Array.from(blue.panels[0].x));
  blue.panels.forEach((p, k) => {
    const want = truth.series.find((t) => t.panel === k && t.color === '#1f77b4');
    const score = scoreSeries(
      truthPixels(p, truth.panels[k].axes, null),
      want,
      truth.panels[k].plotArea,
      p,
    );
    assert.ok(score.f1Loose >= 0.75, `panel ${k}: F1 ${score.f1Loose}`);
  });
});

test('a panel calibrated by points of known value maps as by its two axes', async () => {
  const name = 'renderers/panels-2x2';
  const { axes } = truthOf(name).panels[2];
  const [x0, x1] = axes.x.ticks;
  const [y0, y1] = axes.y.ticks;
  const file = fileOf(name);
  const byAxes = await digitize(file, {
    color: '#1f77b4',
    panel: 2,
    xAxis: [
      [x0.pixel, x0.value],
      [x1.pixel, x1.value],
    ],
    yAxis: [
      [y0.pixel, y0.value],
      [y1.pixel, y1.value],
    ],
  });
  const calibrationPoints = [
    [x0, y0],
    [x1, y0],
    [x0, y1],
  ].map(([x, y]) => ({ px: x.pixel, py: y.pixel, x: x.value, y: y.value }));
  const byPoints = await digitize(file, { color: '#1f77b4', panel: 2, calibrationPoints });
  assert.strictEqual(byPoints.x.length, 5);
  byPoints.x.forEach((v, i) => {
    assert.ok(Math.abs(v - byAxes.x[i]) < 1e-6, `x ${i}: ${v} for ${byAxes.x[i]}`);
    assert.ok(Math.abs(byPoints.y[i] - byAxes.y[i]) < 1e-6, `y ${i}`);
  });
  assert.deepStrictEqual(
    byPoints.calibration.calibrationPoints.map((p) => [p.px, p.py]),
    calibrationPoints.map((p) => [p.px, p.py]),
  );
});

test('a panel that is not there is refused, naming the option', async () => {
  const cases = [
    ['renderers/panels-2x2', 4, RangeError, /has 4 panels: 0 to 3; got 4/],
    ['renderers/r-base-scatter', 1, RangeError, /one chart: 0 only; got 1/],
    ['renderers/r-base-scatter', -1, RangeError, /whole number/],
    ['renderers/r-base-scatter', '1', TypeError, /panel number/],
  ];
  for (const [name, panel, Kind, message] of cases) {
    await assert.rejects(digitize(fileOf(name), { color: '#ff0000', panel }), (error) => {
      assert.ok(error instanceof Kind, `${name} ${panel}: ${error.name}`);
      assert.strictEqual(error.option, 'panel');
      assert.strictEqual(error.code, 'ERR_OPTION');
      assert.match(error.message, message);
      return true;
    });
  }
});

test('the command traces one panel with --panel and names the flag when it is not there', () => {
  const { execFileSync, spawnSync } = require('node:child_process');
  const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
  const file = fileOf('renderers/panels-2x2');
  const csv = execFileSync(
    process.execPath,
    [bin, 'trace', file, '--color', '#1f77b4', '--panel', '2'],
    {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    },
  );
  const rows = csv.trim().split('\n');
  assert.strictEqual(rows[0], 'x,y');
  // Panel (c) holds five bars at x = 0 ... 4.
  assert.deepStrictEqual(
    rows.slice(1).map((r) => Math.round(Number(r.split(',')[0]))),
    [0, 1, 2, 3, 4],
  );
  const refused = spawnSync(
    process.execPath,
    [bin, 'trace', file, '--color', '#1f77b4', '--panel', '9'],
    {
      encoding: 'utf8',
    },
  );
  assert.strictEqual(refused.status, 1);
  assert.match(
    refused.stderr,
    /--panel is past the image's panels; it has 4 panels: 0 to 3; got 9/,
  );
  assert.strictEqual(refused.stderr.trim().split('\n').length, 1);
});

test('the command prints a panel column when it reads several panels', () => {
  const { execFileSync } = require('node:child_process');
  const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
  const run = (...extra) =>
    execFileSync(process.execPath, [bin, 'trace', fileOf('renderers/panels-2x2'), ...extra], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    })
      .trim()
      .split('\n');
  const panelsOf = (rows) => [...new Set(rows.slice(1).map((r) => r.split(',')[0]))];
  const every = run();
  assert.strictEqual(every[0], 'panel,series,x,y');
  assert.deepStrictEqual(panelsOf(every), ['0', '1', '2', '3']);
  // Each panel's axes are said on stderr, each line naming its panel.
  const { spawnSync } = require('node:child_process');
  const said = spawnSync(process.execPath, [bin, 'trace', fileOf('renderers/panels-2x2')], {
    encoding: 'utf8',
  }).stderr;
  for (const panel of [0, 1, 2, 3])
    for (const axis of ['x', 'y'])
      assert.match(said, new RegExp(`panel ${panel}: ${axis}: linear`));
  // Values at chosen x, panel by panel, are each panel's own as --panel N gives them.
  const atX = run('--color', '#ff7f0e', '--at-x', '0:8:4');
  for (const panel of [0, 3]) {
    const alone = run('--color', '#ff7f0e', '--panel', String(panel), '--at-x', '0:8:4');
    const rows = atX.filter((r) => r.startsWith(`${panel},`)).map((r) => r.slice(2));
    assert.deepStrictEqual(rows, alone.slice(1), `panel ${panel}`);
  }
  const orange = run('--color', '#ff7f0e');
  assert.strictEqual(orange[0], 'panel,x,y');
  // The orange series stand in panels (a) and (d) only.
  assert.deepStrictEqual(panelsOf(orange), ['0', '3']);
});
