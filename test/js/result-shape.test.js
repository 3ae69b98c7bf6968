'use strict';

// digitize gives one declared shape on every branch (settings given or chosen, one
// colour or every series), and analyze its own: each key of a result is declared in
// index.d.ts, so nothing a caller finds there is undocumented.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { digitize, analyze, stopOcr } = require('../..');

const declarations = fs.readFileSync(path.join(__dirname, '..', '..', 'index.d.ts'), 'utf8');
const chart = path.join(__dirname, '..', '..', 'examples', 'charts', 'markers-line.png');

function interfaceBody(name) {
  const body = new RegExp(`export interface ${name}\\b[^{]*\\{\\n([^]*?)\\n\\}`).exec(declarations);
  assert.ok(body, `index.d.ts declares ${name}`);
  return body[1];
}

// The members of one declared interface (two-space indented names), with what it extends.
function declaredKeys(name) {
  return new Set([...interfaceBody(name).matchAll(/^ {2}(\w+)\??:/gm)].map(([, key]) => key));
}

// The members declared without a `?`: a result has each of them.
function requiredKeys(name) {
  return new Set([...interfaceBody(name).matchAll(/^ {2}(\w+):/gm)].map(([, key]) => key));
}

// The strings a member's declared type allows: its literals and those of the aliases it
// names (`Mode | 'vector' | null`), or null where the type holds no literal.
function allowedStrings(name, key) {
  const type = new RegExp(`^ {2}${key}\\??: ([^;]+);`, 'm').exec(interfaceBody(name))[1];
  const quoted = (text) => [...text.matchAll(/'([^']+)'/g)].map(([, value]) => value);
  const aliases = type
    .split('|')
    .map((part) => part.trim())
    .filter((part) => /^[A-Z]/.test(part));
  const named = aliases.flatMap((alias) =>
    quoted(new RegExp(`export type ${alias} =([^;]+);`).exec(declarations)[1]),
  );
  return new Set([...quoted(type), ...named]);
}

const points = declaredKeys('Points');
const digitized = new Set([...points, ...declaredKeys('Digitized')]);
// An entry of DigitizedSeries.series: Digitized's keys and those the entry adds.
const seriesEntry = /\n {2}series: \(([^]*?)\n {2}\}\)\[\];/.exec(declarations);
const entry = new Set([
  ...digitized,
  ...[...seriesEntry[1].matchAll(/^ {4}(\w+)\??:/gm)].map(([, key]) => key),
]);
const ofSeries = declaredKeys('DigitizedSeries');

const color = '#2ca02c';
const branches = [
  ['colour, tolerance and mode given', { color, tolerance: 40, mode: 'points-fission' }],
  ['colour and tolerance given, settings chosen', { color, tolerance: 40 }],
  ['colour given, colour model and settings chosen', { color }],
  ['colour and mode given, colour model', { color, mode: 'points-fission' }],
];

function undeclared(result, declared) {
  return Object.keys(result).filter((key) => !declared.has(key));
}

function missing(result, required) {
  return [...required].filter((key) => !(key in result));
}

// Digitized's required keys less those DigitizedSeries keeps once, beside its series.
const seriesKept = new Set(['width', 'height', 'format', 'warnings', 'calibration']);
const entryRequired = new Set(
  [...requiredKeys('Points'), ...requiredKeys('Digitized'), 'color', 'settings'].filter(
    (key) => !seriesKept.has(key),
  ),
);

// What a result with its series' settings must hold, in keys and in the strings allowed.
function declaredShape(result, required) {
  assert.deepStrictEqual(missing(result, required), []);
  assert.ok(allowedStrings('Digitized', 'format').has(result.format), result.format);
  assert.deepStrictEqual(missing(result.calibration, requiredKeys('Calibration')), []);
  assert.deepStrictEqual(undeclared(result.calibration, declaredKeys('Calibration')), []);
  for (const settings of (result.series ?? [result]).map((one) => one.settings)) {
    assert.deepStrictEqual(missing(settings, requiredKeys('ChosenSettings')), []);
    assert.ok(allowedStrings('ChosenSettings', 'mode').has(settings.mode), settings.mode);
  }
}

for (const [label, options] of branches) {
  test(`digitize with ${label} gives only declared keys`, async () => {
    const result = await digitize(chart, { ...options, xAxis: null, yAxis: null });
    assert.ok(result.x.length > 0, 'points found');
    assert.deepStrictEqual(undeclared(result, digitized), []);
    assert.deepStrictEqual(undeclared(result.calibration, declaredKeys('Calibration')), []);
  });
}

test('digitize without a colour gives only declared keys, in the result and each series', async () => {
  const result = await digitize(chart, { xAxis: null, yAxis: null });
  assert.ok(result.series.length > 0, 'series found');
  assert.deepStrictEqual(undeclared(result, ofSeries), []);
  for (const series of result.series) {
    assert.deepStrictEqual(undeclared(series, entry), []);
    assert.deepStrictEqual(
      ['width', 'height', 'format', 'warnings', 'calibration', 'selectionArea'].filter(
        (key) => key in series,
      ),
      [],
    );
  }
});

test('digitize of a PDF figure gives only declared keys, in the result and each series', async () => {
  const pdf = path.join(
    __dirname,
    '..',
    '..',
    'samples',
    'documents',
    'charts',
    'matplotlib-lines.pdf',
  );
  const result = await digitize(pdf);
  assert.ok(result.series.length > 0, 'series found');
  assert.deepStrictEqual(undeclared(result, ofSeries), []);
  for (const series of result.series) assert.deepStrictEqual(undeclared(series, entry), []);
  declaredShape(result, requiredKeys('DigitizedSeries'));
  for (const series of result.series) assert.deepStrictEqual(missing(series, entryRequired), []);
  const one = await digitize(pdf, { color: result.series[0].color });
  assert.deepStrictEqual(undeclared(one, digitized), []);
  declaredShape(one, new Set([...requiredKeys('Points'), ...requiredKeys('Digitized')]));
});

test('analyze gives only declared keys, in the result and each series', async (t) => {
  t.after(() => stopOcr());
  const analysis = await analyze(chart);
  assert.ok(analysis.series.length > 0, 'series found');
  assert.deepStrictEqual(undeclared(analysis, declaredKeys('Analysis')), []);
  for (const series of analysis.series)
    assert.deepStrictEqual(undeclared(series, declaredKeys('AnalyzedSeries')), []);
});
