'use strict';

// Calibration by points of known value: a scan turned by 1.83 degrees read right against
// its truth, and every path that maps pixels to values (the API with and without a
// colour, error bars, box plots, panels, the command, --at-x, batch lines, projects with
// hand edits, the page's server) giving with three points what it gives with the two-point
// axes those points stand for.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { digitize } = require('../..');
const { createServer } = require('../../lib/serve/server');
const { apiClient } = require('./support/api-client');
const { temporaryDir } = require('./support/temporary-dir');
const turnedScan = require('./support/turned-scan');
const { truth, pixelOf, corners, missedMarkers } = turnedScan;

const root = path.join(__dirname, '..', '..');
const bin = path.join(root, 'bin', 'plotsift.js');
const sample = (folder, name) => path.join(root, 'samples', folder, name);
const truthOf = (folder, name) => JSON.parse(fs.readFileSync(sample(folder, name), 'utf8'));

test('four points calibrate a turned scan: its markers come back within half a percent', async () => {
  const calibrationPoints = corners.map(([x, y]) => {
    const [px, py] = pixelOf(x, y);
    return { px, py, x, y };
  });
  const series = truth.series[0];
  const misses = async (options) => {
    const found = await digitize(turnedScan.chart, { color: series.color, ...options });
    return missedMarkers(
      series,
      Array.from(found.x, (x, i) => [x, found.y[i]]),
    ).length;
  };
  // One marker of eleven sits on the plot area's edge, where the frame cuts it.
  assert.ok((await misses({ calibrationPoints })) <= 1);
  // The same ticks as two-point axes parallel to the image edges miss most markers.
  const [bottomLeft, bottomRight, topLeft] = calibrationPoints;
  const xAxis = [
    [bottomLeft.px, 0],
    [bottomRight.px, 10],
  ];
  const yAxis = [
    [bottomLeft.py, 2],
    [topLeft.py, 10],
  ];
  assert.ok((await misses({ xAxis, yAxis })) >= 5);
});

// Three points at the corners two-point axes fix: the same map, written the other way.
function pointsOf(xAxis, yAxis) {
  const [[x1, u1], [x2, u2]] = xAxis;
  const [[y1, v1], [y2, v2]] = yAxis;
  return [
    { px: x1, py: y1, x: u1, y: v1 },
    { px: x2, py: y1, x: u2, y: v1 },
    { px: x1, py: y2, x: u1, y: v2 },
  ];
}

function axesOf(axes) {
  const pairs = ({ pixelRange, dataRange }) => [
    [pixelRange[0], dataRange[0]],
    [pixelRange[1], dataRange[1]],
  ];
  return { xAxis: pairs(axes.x), yAxis: pairs(axes.y) };
}

// Numbers equal to 1e-9 of their size (an affine map rounds differently), text exactly.
function assertSameNumbers(actual, expected, where) {
  const a = JSON.stringify(actual).split(/([-+0-9.eE]+)/);
  const b = JSON.stringify(expected).split(/([-+0-9.eE]+)/);
  assert.strictEqual(a.length, b.length, `${where}: ${JSON.stringify(actual).slice(0, 200)}`);
  a.forEach((part, i) => {
    const [x, y] = [Number(part), Number(b[i])];
    if (i % 2 === 1 && Number.isFinite(x) && Number.isFinite(y)) {
      assert.ok(Math.abs(x - y) <= 1e-9 * Math.max(1, Math.abs(y)), `${where}: ${x} != ${y}`);
    } else assert.strictEqual(part, b[i], where);
  });
}

const errorBars = truthOf('evidence', 'mpl-bars-eb.json');
const boxes = truthOf('evidence', 'mpl-box.json');
const panels = truthOf('renderers', 'panels-1x2.json');

// [label, image, options without axes, the axes, what of the result to compare]
const apiCases = [
  [
    'bars with error bars',
    sample('evidence', errorBars.image),
    { color: errorBars.series[0].color },
    axesOf(errorBars.axes),
    (r) => ({ x: r.x, y: r.y, lower: r.lower, upper: r.upper }),
  ],
  [
    'every series, no colour given',
    sample('evidence', errorBars.image),
    {},
    axesOf(errorBars.axes),
    (r) => r.series.map((s) => ({ x: s.x, y: s.y })),
  ],
  [
    'box plots',
    sample('evidence', boxes.image),
    { color: boxes.series[0].color },
    axesOf(boxes.axes),
    (r) => r.boxes,
  ],
  [
    'the second panel of a figure',
    sample('renderers', panels.image),
    { color: panels.series.find((s) => s.panel === 1).color, panel: 1 },
    axesOf(panels.panels[1].axes),
    (r) => ({ x: r.x, y: r.y, pixelX: r.pixelX }),
  ],
];

for (const [label, image, options, axes, kept] of apiCases) {
  test(`digitize: three points give what the two-point axes give: ${label}`, async () => {
    const byAxes = await digitize(image, { ...options, ...axes });
    const byPoints = await digitize(image, {
      ...options,
      calibrationPoints: pointsOf(axes.xAxis, axes.yAxis),
    });
    assert.ok(kept(byAxes) !== undefined && JSON.stringify(kept(byAxes)).length > 20);
    assertSameNumbers(kept(byPoints), kept(byAxes), label);
    assert.strictEqual(byPoints.calibration.x.source, 'given');
    assert.deepStrictEqual(
      byPoints.calibration.calibrationPoints,
      pointsOf(axes.xAxis, axes.yAxis),
    );
  });
}

// The same axes with a shear (a page slipped on the glass): x also grows along the rows
// and y along the columns, by a hundredth of a unit a pixel.
function shearedPointsOf(xAxis, yAxis) {
  return pointsOf(xAxis, yAxis).map((p) => ({
    ...p,
    x: p.x + 0.01 * p.py,
    y: p.y + 0.01 * p.px,
  }));
}

// [label, image, colour, the axes, the result's fields that belong to each point]
const shearCases = [
  [
    'whisker ends along y',
    errorBars,
    (r) => ({ y: Array.from(r.y), lower: Array.from(r.lower), upper: Array.from(r.upper) }),
  ],
  [
    'whisker ends along x',
    truthOf('evidence', 'mpl-barh-eb.json'),
    (r) => ({ x: Array.from(r.x), left: Array.from(r.left), right: Array.from(r.right) }),
  ],
  [
    'box edges along y',
    boxes,
    (r) => {
      const keys = ['median', 'min', 'q1', 'q3', 'max'];
      return Object.fromEntries(keys.map((key) => [key, r.boxes.map((b) => b[key])]));
    },
  ],
];

// What a point carries moves with it: each field shifts by what its point shifts by.
for (const [label, truth, fields] of shearCases) {
  test(`a sheared calibration moves the ${label} with their marks`, async () => {
    const image = sample('evidence', truth.image);
    const color = truth.series[0].color;
    const axes = axesOf(truth.axes);
    const plain = fields(await digitize(image, { color, ...axes }));
    const sheared = fields(
      await digitize(image, { color, calibrationPoints: shearedPointsOf(axes.xAxis, axes.yAxis) }),
    );
    const [first, ...rest] = Object.keys(plain);
    const shift = sheared[first].map((v, i) => v - plain[first][i]);
    assert.ok(
      shift.some((d) => Math.abs(d) > 0.5),
      `${label}: the shear moves the points`,
    );
    for (const key of rest) {
      assert.ok(plain[key].some(Number.isFinite), `${label}: ${key}`);
      plain[key].forEach((v, i) => {
        if (!Number.isFinite(v)) return;
        const moved = sheared[key][i] - v;
        assert.ok(
          Math.abs(moved - shift[i]) < 1e-9,
          `${key}[${i}] moved ${moved}, its point ${shift[i]}`,
        );
      });
    }
  });
}

function run(args) {
  const { status, stdout, stderr } = spawnSync(process.execPath, [bin, ...args], {
    encoding: 'utf8',
  });
  assert.strictEqual(status, 0, stderr);
  return stdout;
}

const chart = sample('evidence', errorBars.image);
const color = errorBars.series[0].color;
const axes = axesOf(errorBars.axes);
const points = pointsOf(axes.xAxis, axes.yAxis);
const axisFlags = [
  '--x-axis',
  axes.xAxis.map((p) => p.join('=')).join(','),
  '--y-axis',
  axes.yAxis.map((p) => p.join('=')).join(','),
];
const pointFlags = points.flatMap((p) => ['--calibration-point', `${p.px},${p.py}=${p.x},${p.y}`]);

test('four points that fit no one map are said to, four that fit are not', async () => {
  const said = async (calibrationPoints) =>
    (await digitize(chart, { color, calibrationPoints })).warnings.filter((w) =>
      w.includes('calibration points'),
    );
  const fourth = { px: points[1].px, py: points[2].py, x: points[1].x, y: points[2].y };
  assert.deepStrictEqual(await said([...points, fourth]), []);
  // A value one tenth of the y span off: the four corners then miss any map by 9 pixels.
  const [warning] = await said([...points, { ...fourth, y: fourth.y * 1.1 }]);
  assert.match(warning, /^the 4 calibration points fit no one map: they lie up to \d/);
});

test('the command: --calibration-point prints what --x-axis and --y-axis print', () => {
  for (const extra of [[], ['--at-x', '0:4:0.5'], ['--format', 'json']]) {
    const base = ['trace', chart, '--color', color, ...extra];
    assertSameNumbers(run([...base, ...pointFlags]), run([...base, ...axisFlags]), extra.join(' '));
  }
});

test('the overlay marks the points of known value at their pixels', () => {
  const overlay = path.join(temporaryDir('overlay'), 'points.svg');
  run(['trace', chart, '--color', color, ...pointFlags, '--overlay', overlay]);
  const marks = [
    ...fs
      .readFileSync(overlay, 'utf8')
      .matchAll(/class="calibration-point"><path d="M([-\d.]+) ([-\d.]+)H/g),
  ];
  assert.deepStrictEqual(
    marks.map(([, x, y]) => [Number(x) + 6, Number(y)]),
    points.map((p) => [p.px + 0.5, p.py + 0.5]),
  );
});

test('batch lines and projects with hand edits keep the calibration by points', () => {
  const dir = temporaryDir('plotsift-points-');
  const manifest = path.join(dir, 'jobs.jsonl');
  const line = (calibration) =>
    JSON.stringify({ image: chart, options: { color, ...calibration } });
  fs.writeFileSync(manifest, `${line(axes)}\n${line({ calibrationPoints: points })}\n`);
  const results = run(['batch', manifest])
    .trim()
    .split('\n')
    .map((text) => JSON.parse(text));
  assert.strictEqual(results.length, 2);
  assertSameNumbers(results[1].points, results[0].points, 'batch');
  assert.deepStrictEqual(results[1].calibration.calibrationPoints, points);

  const project = (calibration) => {
    const file = path.join(dir, `${calibration.xAxis ? 'axes' : 'points'}.json`);
    const series = [
      { color, name: 'traced' },
      {
        color,
        name: 'edited',
        points: [
          [100.5, 300.25],
          [400, 120],
        ],
      },
    ];
    fs.writeFileSync(
      file,
      JSON.stringify({ plotsift: 'project', version: 1, ...calibration, series }),
    );
    return run(['trace', chart, '--project', file]);
  };
  const byAxes = project(axes);
  assert.match(byAxes, /edited,/);
  assertSameNumbers(project({ calibrationPoints: points }), byAxes, 'project');
});

test("the page's server traces with calibration points as with axes", async (t) => {
  const served = createServer({});
  const call = apiClient(await served.listen(0));
  t.after(() => served.close());
  const sent = await call({ route: '/api/images', body: fs.readFileSync(chart) });
  assert.strictEqual(sent.status, 201);
  const trace = async (calibration) => {
    const answer = await call({
      route: '/api/trace',
      json: true,
      body: { image: sent.body.id, color, ...calibration },
    });
    assert.strictEqual(answer.status, 200, JSON.stringify(answer.body));
    return { x: answer.body.x, y: answer.body.y, lower: answer.body.lower };
  };
  assertSameNumbers(await trace({ calibrationPoints: points }), await trace(axes), 'server');
});
