'use strict';

// The plotsift command end to end: every sample chart traced back to its true data
// within the accuracy its JSON states, the overlay, the output formats, several images
// on worker threads, and the exit codes and messages of usage errors and bad files.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { PNG } = require('pngjs');
const jpeg = require('jpeg-js');
const { loadCharts, problems } = require('../../examples/charts/truth');
const { parsePoints } = require('../../lib/output/format');
const { main } = require('../../lib/cli/main');
const { temporaryDir } = require('./support/temporary-dir');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const charts = loadCharts();
const bars = charts.find((chart) => chart.name === 'bars-vertical');

function run(args) {
  const { status, stdout, stderr } = spawnSync(process.execPath, [bin, ...args], {
    encoding: 'utf8',
  });
  return { code: status, stdout, stderr };
}

function axisText(axis) {
  return axis.map(([pixel, value]) => `${pixel}=${value}`).join(',');
}

function chartArgs(chart) {
  const args = [
    '--color',
    chart.color,
    '--mode',
    chart.mode,
    '--size',
    String(chart.size),
    '--x-axis',
    axisText(chart.xAxis),
    '--y-axis',
    axisText(chart.yAxis),
  ];
  if (chart.fraction !== undefined) args.push('--fraction', String(chart.fraction));
  if (chart.logX) args.push('--log-x');
  if (chart.logY) args.push('--log-y');
  return args;
}

// Well-formed XML of the shape the overlay writes: a declaration, then one <svg> root
// whose tags nest and whose attributes are all quoted; returns the tag names in order.
function svgTags(text) {
  const body = text.replace(/^<\?xml [^>]*\?>\s*/, '');
  const tag = /<(\/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"<]*")*)\s*(\/?)>/g;
  const stack = [];
  const names = [];
  let end = 0;
  for (const match of body.matchAll(tag)) {
    assert.match(body.slice(end, match.index), /^\s*$/, 'text between tags');
    end = match.index + match[0].length;
    const [, closing, name, , selfClosing] = match;
    if (closing) assert.strictEqual(stack.pop(), name, `</${name}> closes another tag`);
    else if (!selfClosing) stack.push(name);
    if (!closing) names.push(name);
  }
  assert.match(body.slice(end), /^\s*$/, 'text after the root');
  assert.deepStrictEqual(stack, [], 'unclosed tags');
  assert.strictEqual(names[0], 'svg');
  assert.match(body, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
  return names;
}

test('every sample chart is traced back to its true data', async (t) => {
  for (const chart of charts) {
    await t.test(`${chart.name} (${chart.mode})`, () => {
      const overlay = path.join(temporaryDir('cli'), 'overlay.svg');
      const { code, stdout, stderr } = run([
        'trace',
        chart.imagePath,
        ...chartArgs(chart),
        '--overlay',
        overlay,
      ]);
      assert.strictEqual(code, 0, stderr);
      assert.match(stdout, /^x,y\n/);
      const points = parsePoints(stdout);
      assert.deepStrictEqual(problems(chart, points), []);
      const names = svgTags(fs.readFileSync(overlay, 'utf8'));
      assert.strictEqual(names.filter((name) => name === 'circle').length, points.x.length);
      assert.strictEqual(names.filter((name) => name === 'image').length, 1);
      const lineModes = ['curves-fission', 'curves-horizontal', 'step_size_graph'];
      assert.strictEqual(names.includes('polyline'), lineModes.includes(chart.mode));
    });
  }
});

test('the output formats carry the same points', () => {
  const csv = run(['trace', bars.imagePath, ...chartArgs(bars)]);
  const tsv = run(['trace', bars.imagePath, ...chartArgs(bars), '--format', 'tsv']);
  const json = run(['trace', bars.imagePath, ...chartArgs(bars), '--format', 'json']);
  const expected = parsePoints(csv.stdout);
  assert.strictEqual(expected.x.length, bars.data.length);
  assert.match(tsv.stdout, /^x\ty\n/);
  assert.deepStrictEqual(parsePoints(tsv.stdout), expected);
  const parsed = JSON.parse(json.stdout).points;
  assert.deepStrictEqual({ x: parsed.map((p) => p.x), y: parsed.map((p) => p.y) }, expected);
});

test('--region keeps only the pixels inside and is outlined in the overlay', () => {
  const dir = temporaryDir('cli');
  const out = path.join(dir, 'points.csv');
  const overlay = path.join(dir, 'overlay.svg');
  // The first three bars stand at pixel columns 120, 180 and 240.
  const result = run([
    'trace',
    bars.imagePath,
    ...chartArgs(bars),
    '--region',
    '100,0,260,300',
    '--out',
    out,
    '--overlay',
    overlay,
  ]);
  assert.strictEqual(result.code, 0, result.stderr);
  assert.strictEqual(result.stdout, '');
  assert.deepStrictEqual(parsePoints(fs.readFileSync(out, 'utf8')).x, [1, 2, 3]);
  const svg = fs.readFileSync(overlay, 'utf8');
  assert.strictEqual(svgTags(svg).filter((name) => name === 'circle').length, 3);
  assert.match(svg, /<rect class="region" x="100" y="0" width="161" height="301"/);
});

test('--sort orders bars along the axis by default and keeps the traced order on request', () => {
  const traced = (sort) =>
    parsePoints(run(['trace', bars.imagePath, ...chartArgs(bars), ...sort]).stdout);
  const byDefault = traced([]);
  // trace gives bars in the scan order of their first pixel: the tallest bar leads.
  const asTraced = traced(['--sort', 'none']);
  const byHeight = traced(['--sort', 'y']);
  assert.deepStrictEqual(byDefault.x, [1, 2, 3, 4, 5, 6]);
  assert.deepStrictEqual(traced(['--sort', 'x']), byDefault);
  assert.strictEqual(asTraced.y[0], Math.max(...asTraced.y));
  assert.deepStrictEqual(
    [...asTraced.x].sort((a, b) => a - b),
    byDefault.x,
  );
  assert.deepStrictEqual(
    byHeight.y,
    [...byDefault.y].sort((a, b) => a - b),
  );
  const bad = run(['trace', bars.imagePath, ...chartArgs(bars), '--sort', 'size']);
  assert.strictEqual(bad.code, 2);
  assert.match(bad.stderr, /--sort must be one of x, y, none/);
});

test('colors lists the most frequent colours with a first position', () => {
  const { code, stdout } = run(['colors', bars.imagePath, '--top', '2']);
  assert.strictEqual(code, 0);
  const lines = stdout.trim().split('\n');
  assert.strictEqual(lines.length, 3);
  assert.match(lines[0], /^color\s+pixels\s+first at$/);
  const [color, pixels, at] = lines[2].split(/\s+/);
  assert.strictEqual(color, bars.color);
  // Six bars 31 pixels wide, each from its top row down to row 280.
  const area = bars.data.reduce(
    (sum, [, value]) => sum + 31 * (280 - Math.round(280 - 2.4 * value) + 1),
    0,
  );
  assert.strictEqual(Number(pixels), area);
  const [x, y] = at.split(',').map(Number);
  assert.strictEqual(y, Math.round(280 - 2.4 * 88), 'the first orange pixel tops the tallest bar');
  assert.strictEqual(x, 300 - 15, 'the left edge of the bar at pixel column 300');
});

// Bar charts of seeded random heights, so that each image has its own answer.
function barImages(dir, count) {
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  return Array.from({ length: count }, (_, k) => {
    const image = new PNG({ width: 60, height: 40 });
    image.data.fill(255);
    for (let bar = 0; bar < 4; bar++) {
      const top = 5 + Math.floor(random() * 30);
      for (let y = top; y < 40; y++) {
        for (let x = 4 + bar * 14; x < 12 + bar * 14; x++)
          image.data.set([200, 30, 30, 255], (y * 60 + x) * 4);
      }
    }
    const file = path.join(dir, `bars${k}.png`);
    fs.writeFileSync(file, PNG.sync.write(image));
    return file;
  });
}

function readAll(dir) {
  return Object.fromEntries(
    fs
      .readdirSync(dir)
      .sort()
      .map((name) => [name, fs.readFileSync(path.join(dir, name), 'utf8')]),
  );
}

test('--jobs 1 and --jobs 4 write the same files, each what one image alone prints', () => {
  const dir = temporaryDir('cli');
  const images = barImages(dir, 8);
  const options = ['--color', '#c81e1e', '--mode', 'bar_vertical-fission', '--y-axis', '39=0,9=30'];
  const outputs = ['1', '4'].map((jobs) => {
    const out = path.join(dir, `out-${jobs}`);
    const result = run([
      'trace',
      ...images,
      ...options,
      '--out-dir',
      out,
      '--overlays',
      '--jobs',
      jobs,
    ]);
    assert.strictEqual(result.code, 0, result.stderr);
    return readAll(out);
  });
  assert.strictEqual(Object.keys(outputs[0]).length, 16);
  assert.deepStrictEqual(outputs[1], outputs[0]);
  const distinct = new Set(images.map((_, k) => outputs[0][`bars${k}.csv`]));
  assert.strictEqual(
    distinct.size,
    images.length,
    'the images should not all give the same points',
  );
  images.forEach((image, k) => {
    const alone = run(['trace', image, ...options]);
    assert.strictEqual(outputs[0][`bars${k}.csv`], alone.stdout);
    assert.strictEqual(parsePoints(alone.stdout).x.length, 4);
  });
});

test('a bad image among several is reported and the others are still traced', () => {
  const dir = temporaryDir('cli');
  const [first, second] = barImages(dir, 2);
  const missing = path.join(dir, 'missing.png');
  const out = path.join(dir, 'out');
  const result = run([
    'trace',
    first,
    missing,
    second,
    '--color',
    '#c81e1e',
    '--mode',
    'bar_vertical-fission',
    '--out-dir',
    out,
    '--jobs',
    '2',
  ]);
  assert.strictEqual(result.code, 1);
  assert.strictEqual(result.stderr, `plotsift: ${missing}: cannot read the file (no such file)\n`);
  assert.deepStrictEqual(Object.keys(readAll(out)), ['bars0.csv', 'bars1.csv']);
  assert.strictEqual(parsePoints(readAll(out)['bars1.csv']).x.length, 4);
});

test('unreadable images exit with 1 and one line on stderr', async (t) => {
  const dir = temporaryDir('cli');
  const pngBytes = fs.readFileSync(bars.imagePath);
  const jpegBytes = jpeg.encode(
    { width: 16, height: 16, data: Buffer.alloc(16 * 16 * 4, 90) },
    90,
  ).data;
  const files = {
    'missing.png': null,
    'notes.png': Buffer.from('just some text\n'),
    'short.png': pngBytes.subarray(0, 500),
    'short.jpg': jpegBytes.subarray(0, jpegBytes.length - 40),
    'empty.png': Buffer.alloc(0),
  };
  for (const [name, bytes] of Object.entries(files))
    if (bytes) fs.writeFileSync(path.join(dir, name), bytes);
  const cases = [
    ['a missing file', 'missing.png', /cannot read the file \(no such file\)/],
    ['a directory', '.', /is a directory, not an image file/],
    ['text named .png', 'notes.png', /not an image in a format plotsift reads/],
    ['a truncated PNG', 'short.png', /damaged PNG image/],
    ['a truncated JPEG', 'short.jpg', /truncated|damaged JPEG/],
    ['an empty file', 'empty.png', /the file is empty/],
  ];
  for (const [label, name, message] of cases) {
    await t.test(label, () => {
      const file = path.join(dir, name);
      for (const args of [
        ['trace', file, ...chartArgs(bars)],
        ['colors', file],
      ]) {
        const { code, stdout, stderr } = run(args);
        assert.strictEqual(code, 1, stderr);
        assert.strictEqual(stdout, '');
        assert.match(
          stderr,
          new RegExp(`^plotsift: ${file.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}: `),
        );
        assert.match(stderr, message);
        assert.strictEqual(stderr.split('\n').length, 2, `one line: ${stderr}`);
      }
    });
  }
});

const image = bars.imagePath;
const traceBase = ['trace', image, '--color', bars.color, '--mode', bars.mode];
const usageErrors = [
  ['no command', [], /^plotsift: a command is needed \(run "plotsift --help" for usage\)\n$/],
  ['an unknown command', ['frobnicate'], /unknown command "frobnicate"/],
  ['an unknown option', [...traceBase, '--bogus'], /Unknown option '--bogus'/],
  [
    'no image',
    ['trace', '--color', bars.color, '--mode', bars.mode],
    /trace needs at least one IMAGE/,
  ],
  [
    'a colour name',
    ['trace', image, '--color', 'orange', '--mode', bars.mode],
    /^plotsift: --color must be a hex colour/,
  ],
  [
    'an unknown mode',
    ['trace', image, '--color', bars.color, '--mode', 'bars'],
    /^plotsift: --mode must be one of point_density/,
  ],
  [
    'a size that is no number',
    [...traceBase, '--size', 'big'],
    /^plotsift: --size must be a number; got "big"/,
  ],
  ['size 0', [...traceBase, '--size', '0'], /^plotsift: --size must be a positive/],
  [
    'a negative tolerance',
    [...traceBase, '--tolerance=-3'],
    /^plotsift: --tolerance must be a distance/,
  ],
  [
    'one reference pixel twice',
    [...traceBase, '--x-axis', '60=0,60=6'],
    /^plotsift: --x-axis: the two reference pixels are both at 60/,
  ],
  [
    'zero on a log axis',
    [...traceBase, '--y-axis', '280=0,40=100', '--log-y'],
    /^plotsift: --y-axis: a log axis needs positive values/,
  ],
  [
    'a log axis without values',
    [...traceBase, '--log-x'],
    /^plotsift: --x-axis is needed for a log axis/,
  ],
  [
    'an axis of one pair',
    [...traceBase, '--x-axis', '60=0'],
    /^plotsift: --x-axis must be PIXEL1=VALUE1,PIXEL2=VALUE2/,
  ],
  [
    'a region of three numbers',
    [...traceBase, '--region', '1,2,3'],
    /^plotsift: --region must be X0,Y0,X1,Y1/,
  ],
  [
    'a region upside down',
    [...traceBase, '--region', '10,10,5,20'],
    /^plotsift: --region must have x0 <= x1/,
  ],
  [
    'an unknown format',
    [...traceBase, '--format', 'xml'],
    /^plotsift: --format must be one of csv, json, tsv/,
  ],
  [
    'zero jobs',
    [...traceBase, '--jobs', '0'],
    /^plotsift: --jobs must be a whole number of 1 or more/,
  ],
  [
    'several images without --out-dir',
    [...traceBase, image],
    /^plotsift: several images need --out-dir DIR/,
  ],
  [
    '--out with --out-dir',
    [...traceBase, '--out-dir', 'x', '--out', 'y'],
    /--out-dir writes one file per image/,
  ],
  ['--overlays without --out-dir', [...traceBase, '--overlays'], /--overlays needs --out-dir/],
  [
    'two images of one name',
    [...traceBase, path.join(__dirname, 'bars-vertical.png'), '--out-dir', 'x'],
    /two images would both write "bars-vertical"/,
  ],
  [
    'colors of two images',
    ['colors', image, image],
    /^plotsift: colors takes exactly one IMAGE \(run "plotsift colors --help" for usage\)\n$/,
  ],
  ['colors --top 0', ['colors', image, '--top', '0'], /^plotsift: --top must be a whole number/],
  ['--at-x with a step of 0', [...traceBase, '--at-x', '0:10:0'], /^plotsift: --at-x must be/],
  ['--at-x with a word', [...traceBase, '--at-x', '1,two'], /^plotsift: --at-x must be/],
];

test('usage errors exit with 2 and say what is wrong', async (t) => {
  for (const [label, args, message] of usageErrors) {
    await t.test(label, () => {
      const { code, stdout, stderr } = run(args);
      assert.strictEqual(code, 2, stderr);
      assert.strictEqual(stdout, '');
      assert.match(stderr, message);
      assert.doesNotMatch(stderr, /\n\s+at /, 'no stack trace');
    });
  }
});

test('each subcommand has --help', () => {
  for (const [args, usage] of [
    [['--help'], 'Usage: plotsift <command>'],
    [['trace', '--help'], 'Usage: plotsift trace IMAGE...'],
    [['colors', '-h'], 'Usage: plotsift colors IMAGE'],
  ]) {
    const { code, stdout } = run(args);
    assert.strictEqual(code, 0);
    assert.ok(stdout.startsWith(usage), stdout);
  }
});

test('progress goes to a terminal stderr only, for several images', async () => {
  const dir = temporaryDir('cli');
  const images = barImages(dir, 2);
  const capture = (isTerminal) => {
    const progress = [];
    const io = {
      out: () => {},
      error: () => {},
      progress: (line) => progress.push(line),
      isTerminal,
    };
    return { io, progress };
  };
  const args = [
    'trace',
    ...images,
    '--color',
    '#c81e1e',
    '--mode',
    'bar_vertical-fission',
    '--out-dir',
    path.join(dir, 'out'),
    '--jobs',
    '1',
  ];
  const terminal = capture(true);
  assert.strictEqual(await main(args, terminal.io), 0);
  assert.strictEqual(terminal.progress.length, 3);
  assert.match(terminal.progress[0], /^1\/2 images, 0 failed, [\d.]+\/s/);
  assert.match(terminal.progress[1], /^2\/2 images, 0 failed, [\d.]+\/s, 0:00 left$/);
  assert.strictEqual(terminal.progress[2], null);
  const piped = capture(false);
  assert.strictEqual(await main(args, piped.io), 0);
  assert.deepStrictEqual(piped.progress, []);
  const single = capture(true);
  assert.strictEqual(
    await main(
      [
        'trace',
        images[0],
        '--color',
        '#c81e1e',
        '--mode',
        'bar_vertical-fission',
        '--out-dir',
        path.join(dir, 'one'),
      ],
      single.io,
    ),
    0,
  );
  assert.deepStrictEqual(single.progress, []);
});

test('json says how many leading points of markers on a line are the markers', () => {
  const file = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-markers-line.png');
  const truth = require(file.replace(/\.png$/, '.json'));
  const { code, stdout } = run(['trace', file, '--color', '#1f77b4', '--format', 'json']);
  assert.strictEqual(code, 0);
  const { points, markerCount, settings } = JSON.parse(stdout);
  assert.strictEqual(settings.mode, 'points_curves-fission');
  assert.strictEqual(markerCount, truth.series[0].points.length);
  assert.ok(points.length > markerCount, 'the line follows the markers');
  const all = JSON.parse(run(['trace', file, '--format', 'json']).stdout).series;
  assert.deepStrictEqual(
    all.map((s) => s.markerCount),
    truth.series.map((s) => s.points.length),
  );
});
