'use strict';

// Project files: every sample chart saved as a project traces to exactly what its flags
// give, exclusions leave their pixels out, and a broken project is refused with one line
// naming the file and what is wrong.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { loadCharts } = require('../../examples/charts/truth');
const { temporaryDir } = require('./support/temporary-dir');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const dir = temporaryDir('project');

function run(args) {
  const { status, stdout, stderr } = spawnSync(process.execPath, [bin, 'trace', ...args], {
    encoding: 'utf8',
  });
  return { code: status, stdout, stderr };
}

function save(name, project) {
  const file = path.join(dir, `${name}.json`);
  fs.writeFileSync(file, typeof project === 'string' ? project : JSON.stringify(project));
  return file;
}

const axisText = (axis) => axis.map(([pixel, value]) => `${pixel}=${value}`).join(',');

function projectOf(chart, extra = {}) {
  const series = { color: chart.color, mode: chart.mode, size: chart.size };
  if (chart.fraction !== undefined) series.fraction = chart.fraction;
  if (chart.tolerance !== undefined) series.tolerance = chart.tolerance;
  return {
    plotsift: 'project',
    version: 1,
    xAxis: chart.xAxis,
    yAxis: chart.yAxis,
    logX: chart.logX === true,
    logY: chart.logY === true,
    series: [series],
    region: null,
    exclude: [],
    ...extra,
  };
}

for (const chart of loadCharts()) {
  test(`a project of ${chart.name} traces as its flags do`, () => {
    const flags = ['--color', chart.color, '--mode', chart.mode, '--size', String(chart.size)];
    if (chart.fraction !== undefined) flags.push('--fraction', String(chart.fraction));
    if (chart.tolerance !== undefined) flags.push('--tolerance', String(chart.tolerance));
    flags.push('--x-axis', axisText(chart.xAxis), '--y-axis', axisText(chart.yAxis));
    if (chart.logX) flags.push('--log-x');
    if (chart.logY) flags.push('--log-y');
    const byFlags = run([chart.imagePath, ...flags]);
    const byProject = run([chart.imagePath, '--project', save(chart.name, projectOf(chart))]);
    assert.strictEqual(byFlags.code, 0, byFlags.stderr);
    assert.strictEqual(byProject.stdout, byFlags.stdout);
  });
}

test('exclusions leave pixels out, and flags override the project', () => {
  const line = loadCharts().find((chart) => chart.name === 'line');
  const whole = run([line.imagePath, '--project', save('whole', projectOf(line))]);
  const right = run([
    line.imagePath,
    '--project',
    save('right', projectOf(line, { exclude: [[0, 0, 259, 319]] })),
    '--format',
    'json',
  ]);
  const xs = JSON.parse(right.stdout).points.map((point) => point.x);
  assert.ok(xs.length > 3 && xs.every((x) => x >= 5), right.stdout);
  assert.ok(xs.length < whole.stdout.trim().split('\n').length - 1);
  const pixels = run([
    line.imagePath,
    '--project',
    save('px', projectOf(line)),
    '--x-axis',
    '0=0,1=1',
  ]);
  assert.notStrictEqual(pixels.stdout, whole.stdout);
  assert.match(pixels.stdout.split('\n')[1], /^\d+(\.\d+)?,/);
});

test('every series of a project is replayed, with its own exclusions and hand edits', () => {
  const line = loadCharts().find((chart) => chart.name === 'line');
  const [series] = projectOf(line).series;
  const project = projectOf(line, {
    series: [
      { ...series, name: 'right half', exclude: [[0, 0, 259, 319]] },
      {
        ...series,
        name: 'by hand',
        points: [
          [460, 40],
          [60, 280],
          [260, 160],
        ],
      },
    ],
  });
  const result = run([line.imagePath, '--project', save('two', project)]);
  assert.strictEqual(result.code, 0, result.stderr);
  const rows = result.stdout.trim().split('\n');
  assert.strictEqual(rows[0], 'series,x,y');
  const right = rows.filter((row) => row.startsWith('right half,'));
  assert.ok(right.length > 3 && right.every((row) => Number(row.split(',')[1]) >= 5), right);
  // The hand edits in the order saved, through the project's axes: pixel 260 is x 5.
  const byHand = rows.filter((row) => row.startsWith('by hand,'));
  assert.deepStrictEqual(byHand, ['by hand,10,100', 'by hand,0,0', 'by hand,5,50']);
  assert.strictEqual(rows.length, 1 + right.length + byHand.length);
});

const line = loadCharts().find((chart) => chart.name === 'line');
const broken = [
  [
    'a missing file',
    path.join(dir, 'none.json'),
    /none\.json: cannot read the project \(no such file\)/,
  ],
  ['text that is not JSON', save('text', '{ "plotsift": '), /text\.json: not valid JSON/],
  [
    'another kind of JSON',
    save('other', { points: [] }),
    /other\.json: not a plotsift project file/,
  ],
  [
    'a later version',
    save('v2', { ...projectOf(line), version: 2 }),
    /v2\.json: project version 2/,
  ],
  [
    'a misspelt key',
    save('typo', { ...projectOf(line), regoin: null }),
    /typo\.json: regoin: unknown key; did you mean region\?/,
  ],
  [
    'no series',
    save('empty', { ...projectOf(line), series: [] }),
    /empty\.json: it holds no series/,
  ],
  [
    'a bad colour',
    save('colour', { ...projectOf(line), series: [{ color: 'red', mode: 'histogram' }] }),
    /colour\.json: color must be a hex colour/,
  ],
  [
    'points that are not pixel pairs',
    save('points', { ...projectOf(line), series: [{ color: '#d62728', points: [[1, 2, 3]] }] }),
    /points\.json: series 1: points must be a list of \[x, y\] pixel pairs/,
  ],
  [
    'a bad exclusion',
    save('rect', { ...projectOf(line), exclude: [[1, 2]] }),
    /rect\.json: exclude must be \[x0, y0, x1, y1\]/,
  ],
];
for (const [label, file, message] of broken) {
  test(`refuses a project with ${label}`, () => {
    const result = run([line.imagePath, '--project', file]);
    assert.strictEqual(result.code, 2);
    assert.match(result.stderr.split('\n')[0], message);
    assert.strictEqual(result.stdout, '');
  });
}

test('batch --project starts every job from the project; the options of a job win', () => {
  const scatter = loadCharts().find((chart) => chart.name === 'scatter');
  const file = save('batch', projectOf(scatter));
  const manifest = path.join(dir, 'jobs.jsonl');
  const jobs = [{ image: scatter.imagePath }, { image: scatter.imagePath, options: { sort: 'y' } }];
  fs.writeFileSync(manifest, jobs.map((job) => JSON.stringify(job)).join('\n') + '\n');
  const batch = spawnSync(process.execPath, [bin, 'batch', manifest, '--project', file], {
    encoding: 'utf8',
  });
  assert.strictEqual(batch.status, 0, batch.stderr);
  const [first, second] = batch.stdout
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line).points);
  const traced = JSON.parse(run([scatter.imagePath, '--project', file, '--format', 'json']).stdout);
  assert.deepStrictEqual(first, traced.points);
  const byY = [...traced.points].sort((a, b) => a.y - b.y);
  assert.deepStrictEqual(second, byY);
  const bad = save('batch-bad', { ...projectOf(scatter), series: [{ color: 'nope' }] });
  const refused = spawnSync(process.execPath, [bin, 'batch', manifest, '--project', bad], {
    encoding: 'utf8',
  });
  assert.strictEqual(refused.status, 2);
  assert.match(refused.stderr, /batch-bad\.json: color must be a hex colour/);
});

test('an axis of null stays in pixels; an axis left out is read from the image', () => {
  const scatter = loadCharts().find((chart) => chart.name === 'scatter');
  const json = (project) =>
    JSON.parse(
      run([scatter.imagePath, '--project', save('axes', project), '--format', 'json']).stdout,
    ).points;
  const pixels = json({ ...projectOf(scatter), xAxis: null });
  const read = json({ ...projectOf(scatter), xAxis: undefined });
  const given = json(projectOf(scatter));
  assert.deepStrictEqual(
    pixels.map((p) => p.x),
    [80, 120, 160, 200, 240, 280, 320, 360, 400, 440],
  );
  read.forEach((point, i) => assert.ok(Math.abs(point.x - given[i].x) < 0.05, `${point.x}`));
  assert.deepStrictEqual(
    pixels.map((p) => p.y),
    given.map((p) => p.y),
  );
});
