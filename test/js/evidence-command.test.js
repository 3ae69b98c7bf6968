'use strict';

// The command prints what the evidence readers found: extra columns in csv and tsv, fields
// in json (axes kept in pixels, so y grows downward: a lower end lies below its centre).
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const { spawnSync } = require('node:child_process');
const { temporaryDir } = require('./support/temporary-dir');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const samples = path.join(__dirname, '..', '..', 'samples', 'evidence');

function trace(file, color, format, extra = []) {
  const args = [
    bin,
    'trace',
    path.join(samples, file),
    '--color',
    color,
    '--format',
    format,
    ...extra,
  ];
  const run = spawnSync(process.execPath, [...args, '--x-axis', 'pixels', '--y-axis', 'pixels'], {
    encoding: 'utf8',
  });
  assert.strictEqual(run.status, 0, run.stderr);
  return run.stdout;
}

function rows(text, separator) {
  const [header, ...lines] = text.trim().split('\n');
  return { header, values: lines.map((line) => line.split(separator).map(Number)) };
}

const descending = (list) => list.every((v, i) => i === 0 || list[i - 1] >= v);

// [label, chart, colour, format, header, what each row holds]
const columns = [
  [
    'error bars',
    'mpl-eb-caps.png',
    '#1f77b4',
    'csv',
    'x,y,lower,upper',
    8,
    ([, y, lo, hi]) => descending([lo, y, hi]),
  ],
  [
    'x error bars',
    'mpl-eb-xerr.png',
    '#1f77b4',
    'tsv',
    'x\ty\tleft\tright',
    8,
    ([x, , l, r]) => l <= x && x <= r,
  ],
  [
    'boxes',
    'mpl-box.png',
    '#000000',
    'tsv',
    'position\tmin\tq1\tmedian\tq3\tmax',
    5,
    ([, ...five]) => descending(five),
  ],
  [
    'stacked segments',
    'mpl-stacked.png',
    '#ff7f0e',
    'csv',
    'x,y,base,segment',
    5,
    ([, y, base, seg]) => Math.abs(y - base - seg) < 1e-6,
  ],
  [
    'horizontal stacked segments',
    'mpl-stacked-horizontal.png',
    '#ff7f0e',
    'csv',
    'x,y,base,segment',
    5,
    ([x, , base, seg]) => base < x && Math.abs(x - base - seg) < 1e-6,
  ],
  [
    'error bars on horizontal bars',
    'mpl-barh-eb.png',
    '#1f77b4',
    'tsv',
    'x\ty\tleft\tright',
    5,
    ([x, , l, r]) => l < x && x < r,
  ],
];

for (const [label, file, color, format, header, count, holds] of columns) {
  test(`trace prints the ${label} columns in ${format}`, () => {
    const table = rows(trace(file, color, format), format === 'tsv' ? '\t' : ',');
    assert.strictEqual(table.header, header);
    assert.strictEqual(table.values.length, count);
    for (const row of table.values) assert.ok(holds(row), row.join(' '));
  });
}

test('trace json gives each point its whisker ends and names the kind', () => {
  const record = JSON.parse(trace('mpl-eb-caps.png', '#1f77b4', 'json'));
  assert.strictEqual(record.settings.kind, 'error bars');
  assert.strictEqual(record.points.length, 8);
  for (const p of record.points) assert.ok(p.lower > p.y && p.y > p.upper, JSON.stringify(p));
});

test('trace json gives each box its five numbers, mean and outliers', () => {
  const record = JSON.parse(trace('mpl-box-means.png', '#000000', 'json'));
  assert.strictEqual(record.settings.kind, 'box plot');
  assert.strictEqual(record.boxes.length, 5);
  for (const box of record.boxes) {
    assert.ok(descending([box.min, box.q1, box.median, box.q3, box.max]), JSON.stringify(box));
    assert.ok(Array.isArray(box.outliers));
  }
  assert.ok(record.boxes.some((box) => box.mean !== null && box.outliers.length > 0));
});

// [chart, colour, the marks the overlay draws: SVG class and how many]
const overlays = [
  ['mpl-box-means.png', '#000000', 'box', 5],
  ['mpl-eb-caps.png', '#1f77b4', 'evidence', 8],
  ['mpl-stacked.png', '#ff7f0e', 'evidence', 5],
];

for (const [file, color, mark, count] of overlays) {
  test(`the overlay of ${file} draws the ${count} ${mark} marks read`, () => {
    const svg = path.join(temporaryDir('evidence'), 'overlay.svg');
    trace(file, color, 'csv', ['--overlay', svg]);
    const text = fs.readFileSync(svg, 'utf8');
    assert.strictEqual(text.match(new RegExp(`<g class="${mark}">`, 'g'))?.length, count);
  });
}

// The colour model takes no pixel of this thin JPEG outline, but the boxes show it: the
// command must not warn that no pixel matches the colour beside the boxes it prints.
test('trace prints boxes read from a thin JPEG outline without an empty-selection warning', () => {
  const args = [bin, 'trace', path.join(samples, 'gp-candlesticks-q90.jpg'), '--color', '#9400d3'];
  const run = spawnSync(process.execPath, [...args, '--x-axis', 'pixels', '--y-axis', 'pixels'], {
    encoding: 'utf8',
  });
  assert.strictEqual(run.status, 0, run.stderr);
  assert.strictEqual(rows(run.stdout, ',').values.length, 6);
  assert.doesNotMatch(run.stderr, /warning/);
});

// Values printed over bars (beside horizontal bars' ends): read beside the bars' own values,
// and a misprint is a warning; without a colour, each series of bars is checked.
// [chart, colour (null: none given), header, the printed column, warnings]
const printedLabels = [
  ['mpl-bars-labels.png', '#1f77b4', 'x,y,printed', [3.2, 3.4, 2.3, 7.5, 3.6], []],
  [
    'mpl-bars-labels-misprint.png',
    '#1f77b4',
    'x,y,printed',
    [4.5, 9, 3.2, 2.2, 8.6],
    [/the bar at x 327\.5: printed 3\.2, its top reads 2\.1/],
  ],
  ['mpl-barh-labels.png', '#1f77b4', 'x,y,printed', [5.9, 7.3, 8.5, 6.4, 4.5], []],
  [
    'mpl-bars-grouped-labels.png',
    null,
    'series,x,y,printed',
    [5.8, 5.6, 2.5, 4.3, 8.3, 5.9, 2.5, 3.5, 8.1, 5.7],
    [],
  ],
  [
    'mpl-bars-labels-misprint.png',
    null,
    'series,x,y,printed',
    [4.5, 9, 3.2, 2.2, 8.6],
    [/series #1f77b4: the bar at x 327\.5: printed 3\.2/],
  ],
];

for (const [file, color, header, printed, warnings] of printedLabels) {
  test(`trace reads the values printed on the bars of ${file}${color ? '' : ' without a colour'}`, () => {
    const args = [bin, 'trace', path.join(samples, file), ...(color ? ['--color', color] : [])];
    const run = spawnSync(process.execPath, args, { encoding: 'utf8' });
    assert.strictEqual(run.status, 0, run.stderr);
    const [head, ...lines] = run.stdout.trim().split('\n');
    assert.strictEqual(head, header);
    assert.deepStrictEqual(
      lines.map((line) => Number(line.split(',').at(-1))),
      printed,
    );
    const said = run.stderr.split('\n').filter((line) => /warning/.test(line));
    assert.strictEqual(said.length, warnings.length, run.stderr);
    warnings.forEach((pattern, i) => assert.match(said[i], pattern));
  });
}

// A project replays the whisker ends and box edges a person moved on the page: the moved
// cell reads the moved pixel through the project's axes (x = pixel / 100, y = -pixel / 10),
// every other cell as the plain trace has it. [label, chart, colour, moved key, pixel,
// column, row, the value expected]
const moves = [
  ['an upper end', 'mpl-eb-caps.png', '#1f77b4', 'upper:2', 95.5, 'upper', 2, -9.55],
  ['a left end', 'mpl-eb-xerr.png', '#1f77b4', 'left:3', 280.25, 'left', 3, 2.8025],
  ['a box q3', 'mpl-box.png', '#000000', 'q3:2', 150, 'q3', 2, -15],
];

function replay(file, series, label) {
  const project = path.join(temporaryDir(label), 'chart.plotsift.json');
  const axes = {
    xAxis: [
      [0, 0],
      [100, 1],
    ],
    yAxis: [
      [0, 0],
      [100, -10],
    ],
  };
  fs.writeFileSync(project, JSON.stringify({ plotsift: 'project', version: 1, ...axes, series }));
  const args = [bin, 'trace', path.join(samples, file), '--project', project];
  return spawnSync(process.execPath, args, { encoding: 'utf8' });
}

for (const [label, file, color, key, pixel, column, row, value] of moves) {
  test(`trace --project replays ${label} moved by hand`, () => {
    const plain = replay(file, [{ color }], 'moved-plain');
    const moved = replay(file, [{ color, evidence: { [key]: pixel } }], 'moved');
    assert.strictEqual(moved.status, 0, moved.stderr);
    const before = rows(plain.stdout, ',');
    const after = rows(moved.stdout, ',');
    assert.strictEqual(after.header, before.header);
    const at = after.header.split(',').indexOf(column);
    assert.ok(Math.abs(after.values[row][at] - value) < 1e-9, `${column} ${after.values[row][at]}`);
    after.values[row][at] = before.values[row][at];
    assert.deepStrictEqual(after.values, before.values);
  });
}

// A moved end the trace did not read (another image, a point it lacks) is refused, as is
// a key that names no end.
const refusedMoves = [
  ['a point the trace lacks', { 'upper:20': 90 }, /series #1f77b4: its upper of 21 was moved/],
  ['an unknown field', { 'top:2': 90 }, /series 1: evidence must map "field:index"/],
  ['a pixel that is no number', { 'upper:2': 'up' }, /series 1: evidence must map/],
];

for (const [label, evidence, message] of refusedMoves) {
  test(`trace --project refuses a moved end on ${label}`, () => {
    const run = replay('mpl-eb-caps.png', [{ color: '#1f77b4', evidence }], 'moved-refused');
    assert.notStrictEqual(run.status, 0);
    assert.match(run.stderr, message);
    assert.doesNotMatch(run.stderr, /internal error|\n\s+at /);
  });
}
