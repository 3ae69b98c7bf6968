'use strict';

// Documents in: the vector sample suite read back from its drawing to the printing
// precision of each producer, every axis calibrated from its text; the command on a
// PDF as a process; the refusals of a document with one line and a stable code.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { digitize, readDocument, codes } = require('../..');
const { chartFiles, checkChart, refusedAxes, truth } = require('../support/document-truth');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const charts = path.join(__dirname, '..', '..', 'samples', 'documents', 'charts');

function run(args) {
  const { status, stdout, stderr } = spawnSync(process.execPath, [bin, ...args], {
    encoding: 'utf8',
  });
  return { code: status, stdout, stderr };
}

for (const chart of chartFiles().filter((c) => !refusedAxes.test(c.name))) {
  test(`${chart.name}: every point back within the file's precision, axes from the text`, async () => {
    const checked = checkChart(chart, await digitize(chart.file));
    assert.deepStrictEqual(checked.problems, []);
  });
}

test('a chart whose text is only glyph outlines is listed as not readable, with the reason', async () => {
  for (const chart of chartFiles().filter((c) => refusedAxes.test(c.name))) {
    const [figure] = (await readDocument(chart.file)).pages[0].figures;
    assert.strictEqual(figure.exact, false, chart.name);
    assert.match(figure.reason, /glyph outlines/);
  }
});

test('trace on a PDF prints each series by its legend name, exactly', () => {
  const out = run(['trace', path.join(charts, 'matplotlib-lines.pdf')]);
  assert.strictEqual(out.code, 0, out.stderr);
  const rows = out.stdout
    .trim()
    .split('\n')
    .slice(1)
    .map((line) => line.split(','));
  const north = truth.lines.find((s) => s.name === 'north');
  const read = rows.filter((r) => r[3] === 'north');
  assert.strictEqual(read.length, north.x.length);
  read.forEach((r, i) => {
    assert.ok(Math.abs(Number(r[5]) - north.x[i]) < 1e-6 * 9, `x ${r[5]}`);
    assert.ok(Math.abs(Number(r[6]) - north.y[i]) < 1e-6 * 17.5, `y ${r[6]}`);
  });
  assert.match(out.stderr, /x: linear from \d+ tick labels in the text \(exact\)/);
});

test('analyze on a PDF lists its figure as vector and exact', () => {
  const out = run(['analyze', path.join(charts, 'r-cairo-bars.pdf'), '--format', 'json']);
  assert.strictEqual(out.code, 0, out.stderr);
  const listing = JSON.parse(out.stdout);
  assert.strictEqual(listing.pageCount, 1);
  assert.deepStrictEqual(
    listing.pages[0].figures.map((f) => [f.kind, f.exact, f.panels]),
    [['vector', true, 1]],
  );
});

const pdf = path.join(charts, 'r-pdf-markers.pdf');
// [label, call, code, command arguments, exit status]
const refusals = [
  [
    'a page that is not there',
    () => digitize(pdf, { page: 3 }),
    codes.DOCUMENT_FIGURE,
    ['--page', '3'],
    1,
  ],
  [
    'a figure that is not there',
    () => digitize(pdf, { page: 1, figure: 2 }),
    codes.DOCUMENT_FIGURE,
    ['--page', '1', '--figure', '2'],
    1,
  ],
  [
    'a figure without its page',
    () => digitize(pdf, { figure: 1 }),
    codes.OPTION,
    ['--figure', '1'],
    2,
  ],
  [
    'a colour no series has',
    () => digitize(pdf, { page: 1, color: '#00ff00' }),
    codes.DOCUMENT_FIGURE,
    ['--page', '1', '--color', '#00ff00'],
    1,
  ],
];

for (const [label, call, code, args, status] of refusals) {
  test(`refuses ${label} with ${code}, in one line from the command`, async () => {
    await assert.rejects(call(), (error) => error.code === code);
    const out = run(['trace', pdf, ...args]);
    assert.strictEqual(out.code, status, out.stderr);
    assert.match(out.stderr, /^plotsift: [^\n]+\n$/);
    assert.strictEqual(out.stderr.match(/r-pdf-markers\.pdf/g)?.length ?? 1, 1);
  });
}

test('a vector figure says which of the options given for pixels it left aside', async () => {
  const options = { page: 1, color: '#1f77b4', tolerance: 30, mode: 'points-fission' };
  const result = await digitize(pdf, options);
  assert.strictEqual(result.document.exact, true);
  assert.deepStrictEqual(result.warnings, [
    'a vector figure is read from its drawing: tolerance, mode, size and fraction do not apply',
  ]);
  const plain = await digitize(pdf, { page: 1, color: '#1f77b4' });
  assert.deepStrictEqual(plain.warnings, []);
});

test('a panel of a vector figure, numbered from 0 as images number theirs', async () => {
  const paper = path.join(
    __dirname,
    '..',
    '..',
    'samples',
    'documents',
    'papers',
    'short-paper.pdf',
  );
  const right = await digitize(paper, { page: 3, figure: 1, panel: 1 });
  assert.deepStrictEqual(
    right.series.map((s) => [s.panel, s.name, s.kind]),
    [[1, 'yield', 'bars']],
  );
  const whole = await digitize(paper, { page: 3, figure: 1 });
  for (const s of whole.series) assert.strictEqual(whole.panels[s.panel].panel, s.panel, s.name);
  await assert.rejects(
    digitize(paper, { page: 3, figure: 1, panel: 2 }),
    (error) => error.code === codes.DOCUMENT_FIGURE,
  );
});

test('trace on a PDF prints whisker ends and box numbers in their columns', () => {
  const bars = run(['trace', path.join(charts, 'r-pdf-errorbars.pdf')]);
  assert.strictEqual(bars.code, 0, bars.stderr);
  const [header, ...rows] = bars.stdout.trim().split('\n');
  assert.strictEqual(header, 'page,figure,panel,series,kind,x,y,lower,upper,left,right');
  const dose = rows.map((r) => r.split(',')).filter((r) => r[3] === 'dose');
  const t = truth.errorbars.find((s) => s.name === 'dose');
  // R's pdf() writes 0.01 pt: a few 1e-4 of these spans.
  dose.forEach((r, i) => {
    assert.ok(Math.abs(Number(r[7]) - t.lower[i]) < 2e-3, `lower ${r[7]}`);
    assert.ok(Math.abs(Number(r[8]) - t.upper[i]) < 2e-3, `upper ${r[8]}`);
    assert.deepStrictEqual(r.slice(9), ['', ''], 'no x error drawn on dose');
  });
  const boxes = run(['trace', path.join(charts, 'gnuplot-boxes.pdf'), '--format', 'json']);
  assert.strictEqual(boxes.code, 0, boxes.stderr);
  const [series] = JSON.parse(boxes.stdout).figures[0].series;
  assert.strictEqual(series.kind, 'box plot');
  const b = truth.boxes[0];
  assert.deepStrictEqual(
    series.boxes.map((box) => [box.median, box.outliers.length].map((v) => Math.round(v * 100))),
    b.median.map((m, i) => [Math.round(m * 100), b.outliers[i].length * 100]),
  );
});

// [chart, whether its lines may lack a vertex the file left out]
const collinearNotes = [
  ['r-cairo-lines.pdf', true],
  ['gnuplot-lines.pdf', true],
  ['r-pdf-lines.pdf', false],
  ['matplotlib-lines.pdf', false],
];

for (const [name, noted] of collinearNotes) {
  test(`${name}: ${noted ? 'says' : 'does not say'} that collinear vertices are left out`, async () => {
    const result = await digitize(path.join(charts, name));
    const says = (text) => /leaves out a vertex between two collinear segments/.test(text);
    assert.strictEqual(result.warnings.some(says), noted);
    for (const s of result.series)
      assert.strictEqual(s.settings.reasons.some(says), noted && s.kind === 'line');
  });
}
