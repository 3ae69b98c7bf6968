'use strict';

// Date and time axes: tick labels read as dates and times, an axis of them calibrated to
// time values (milliseconds since 1970, UTC) when they lie on a line in time, dates at
// category slots left to the category reading, and each point's date printed by the
// command in ISO 8601.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { parseLabelDate, timeText } = require('../../lib/axes/label-date');

const utc = (...parts) => Date.UTC(parts[0], parts[1] - 1, ...parts.slice(2));

// [label, value, kind]; a null value: the text is no point in time.
const labels = [
  ['2021-03-01', utc(2021, 3, 1), 'date'],
  ['2021-03', utc(2021, 3, 1), 'date'],
  ['2021/3/15', utc(2021, 3, 15), 'date'],
  ['2021-03-01 12:30', utc(2021, 3, 1, 12, 30), 'datetime'],
  ['2021-03-01T06:00:15', utc(2021, 3, 1, 6, 0, 15), 'datetime'],
  ['Mar 2021', utc(2021, 3, 1), 'date'],
  ['September 2020', utc(2020, 9, 1), 'date'],
  ['Sept 2020', utc(2020, 9, 1), 'date'],
  ['2020 Dec', utc(2020, 12, 1), 'date'],
  ['1 Mar 2021', utc(2021, 3, 1), 'date'],
  ['Mar 15, 2021', utc(2021, 3, 15), 'date'],
  ['12:30', utc(1970, 1, 1, 12, 30), 'time'],
  ['9:05', utc(1970, 1, 1, 9, 5), 'time'],
  ['04:00', utc(1970, 1, 1, 4), 'time'],
  ['2021', null, 'a year alone is a number'],
  ['Mar', null, 'a month alone is a category'],
  ["Mar '21", null, 'a two-digit year is ambiguous'],
  ['2021-02-30', null, 'no such day'],
  ['2021-13', null, 'no such month'],
  ['25:00', null, 'no such hour'],
  ['12.30', null, 'a number'],
  ['F1', null, 'a code'],
  ['Q3 2021', null, 'a quarter is no month'],
];

for (const [text, value, kind] of labels) {
  test(`"${text}" is ${value === null ? `no date: ${kind}` : `a ${kind}`}`, () => {
    const read = parseLabelDate(text);
    if (value === null) assert.strictEqual(read, null);
    else assert.deepStrictEqual(read, { value, kind });
  });
}

test('a time value prints at its axis kind, a date to the nearest day', () => {
  const cases = [
    [utc(2021, 3, 1, 12, 30), 'datetime', '2021-03-01T12:30'],
    [utc(2021, 3, 1, 12, 30), 'time', '12:30'],
    // A point read a pixel before its midnight is that day's.
    [utc(2021, 3, 1) - 3600000, 'date', '2021-03-01'],
    [utc(2021, 3, 1, 11), 'date', '2021-03-01'],
    [NaN, 'date', ''],
  ];
  for (const [value, kind, text] of cases) assert.strictEqual(timeText(value, kind), text);
});

test('the command prints each point of a date axis with its date', () => {
  const chart = path.join(__dirname, '..', '..', 'samples', 'renderers', 'mpl-dates-months.png');
  const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
  const run = spawnSync(process.execPath, [bin, 'trace', chart, '--color', '#1f77b4'], {
    encoding: 'utf8',
  });
  assert.strictEqual(run.status, 0, run.stderr);
  assert.match(run.stderr, /x: time from \d+ labelled ticks, pixel [\d.]+ = 2021-01-01/);
  const [header, ...rows] = run.stdout.trim().split('\n');
  assert.strictEqual(header, 'x,y,label');
  // The chart's ten markers stand 16 days apart from 5 January 2021; the line's points
  // between them have dates of their own.
  const dates = new Set(rows.map((r) => r.split(',')[2]));
  assert.ok(
    [...dates].every((d) => /^2021-0[1-6]-\d\d$/.test(d)),
    [...dates].join(' '),
  );
  for (let k = 0; k < 10; k++) {
    const day = new Date(utc(2021, 1, 5) + k * 16 * 86400000).toISOString().slice(0, 10);
    assert.ok(dates.has(day), `${day} in ${[...dates].join(' ')}`);
  }
});
