'use strict';

// Batches and projects under faults: signals, a second run on one results file, a
// results folder removed mid-run, special files as manifest or project, and settings
// that are misspelt or of the wrong type. Each case a process of its own under a time
// limit and a memory cap, checked for its exit code, its first stderr line, that no
// stack trace reaches the user, and what it left in the results.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { loadCharts } = require('../../examples/charts/truth');
const { runCapped } = require('./support/capped-process');
const { temporaryDir } = require('./support/temporary-dir');

// The message, without the usage hint a usage error ends with.
const withoutHint = (line) => line.replace(/ \(run "plotsift [a-z]+ --help" for usage\)$/, '');

const bars = loadCharts().find((chart) => chart.name === 'bars-vertical');
const published = path.join(__dirname, '..', '..', 'samples', 'published', 'mpl-markers-line.png');
const given = { color: bars.color, mode: bars.mode, xAxis: null, yAxis: null };

function writeJobs(dir, name, lines) {
  fs.writeFileSync(path.join(dir, name), `${lines.map((l) => JSON.stringify(l)).join('\n')}\n`);
}

function makeFolder() {
  const dir = temporaryDir('hostile-batch');
  fs.copyFileSync(bars.imagePath, path.join(dir, 'chart.png'));
  fs.copyFileSync(published, path.join(dir, 'published.png'));
  writeJobs(
    dir,
    'jobs.jsonl',
    Array.from({ length: 400 }, () => ({ image: 'chart.png', options: given })),
  );
  // Automatic jobs: the analysis and the OCR of the axes run on every thread.
  writeJobs(
    dir,
    'auto.jsonl',
    Array.from({ length: 200 }, () => ({ image: 'published.png', options: { color: '#1f77b4' } })),
  );
  writeJobs(dir, 'one.jsonl', [{ image: 'chart.png', options: given }]);
  writeJobs(dir, 'colour.jsonl', [
    { image: 'chart.png', options: { ...given, colour: '#ff0000' } },
  ]);
  writeJobs(dir, 'string-flag.jsonl', [
    { image: 'chart.png', options: { ...given, logX: 'true' } },
  ]);
  writeJobs(dir, 'typo-job.jsonl', [{ imgae: 'chart.png', options: given }]);
  writeJobs(dir, 'no-colour.jsonl', [
    { image: 'published.png', options: { xAxis: null, yAxis: null } },
  ]);
  const project = (series, extra = {}) =>
    JSON.stringify({ plotsift: 'project', version: 1, series: [series], ...extra });
  fs.writeFileSync(path.join(dir, 'typo.json'), project({ color: bars.color, toleranse: 0 }));
  fs.writeFileSync(path.join(dir, 'string.json'), project({ color: bars.color }, { logX: 'true' }));
  return dir;
}

// The results file as lines, each of which must be a whole JSON result.
function resultLines(file) {
  const text = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  assert.ok(text === '' || text.endsWith('\n'), 'whole lines only');
  return text
    .split('\n')
    .slice(0, -1)
    .map((line) => JSON.parse(line));
}

// Waits until the results hold a line, then runs then(child).
function onceWritten(dir, name, then) {
  return (child) => {
    const file = path.join(dir, name);
    const timer = setInterval(() => {
      if (!fs.existsSync(file) || !fs.readFileSync(file, 'utf8').includes('\n')) return;
      clearInterval(timer);
      then(child);
    }, 5);
    child.on('close', () => clearInterval(timer));
  };
}

const batch = 'exec "$NODE" "$BIN" batch';
const trace = 'exec "$NODE" "$BIN" trace chart.png';
// Starts a first run on r.jsonl in the background and waits for its lock.
const firstRun = `"$NODE" "$BIN" batch auto.jsonl --out r.jsonl & first=$!
while [ ! -e r.jsonl.lock ]; do sleep 0.01; done`;

const twoSignals = `for k in 1 2 3; do
  rm -f r.jsonl; "$NODE" "$BIN" batch auto.jsonl --out r.jsonl 2>/dev/null & run=$!
  until [ "$(cat r.jsonl 2>/dev/null | wc -l)" -ge 20 ]; do sleep 0.02; done
  kill -INT $run; sleep 0.01; kill -INT $run; wait $run; status=$?
  [ $status -eq 130 ] || exit $status
done; exit 130`;

// [label, script(dir) or script, exit code or codes, first stderr line or null, check]
const cases = [
  [
    // The fault was a race (an exit under worker threads inside native calls), so the
    // case is tried three times, each interrupted once 20 results are written.
    'two SIGINTs during automatic jobs, three times',
    twoSignals,
    130,
    null,
    {
      timeLimit: 240e3,
      check: (dir) => assert.ok(resultLines(path.join(dir, 'r.jsonl')).length >= 20),
    },
  ],
  [
    'SIGTERM during automatic jobs',
    `${batch} auto.jsonl --out r.jsonl`,
    143,
    /^plotsift: stopped by SIGTERM after (\d+) of 200 jobs; --resume goes on from there$/,
    {
      start: (dir) => onceWritten(dir, 'r.jsonl', (child) => child.kill('SIGTERM')),
      check: (dir, result) => {
        const written = Number(/after (\d+) of/.exec(result.stderr)[1]);
        assert.strictEqual(resultLines(path.join(dir, 'r.jsonl')).length, written);
      },
    },
  ],
  [
    'a second run on the results file of a running one',
    `${firstRun}
"$NODE" "$BIN" batch jobs.jsonl --out r.jsonl; status=$?
kill $first; wait $first; exit $status`,
    1,
    /^plotsift: r\.jsonl: cannot write the file \(another plotsift batch \(process \d+\) is writing it\)$/,
  ],
  [
    'a second run resuming the results file of a running one',
    `${firstRun}
"$NODE" "$BIN" batch auto.jsonl --out r.jsonl --resume; status=$?
kill $first; wait $first; exit $status`,
    1,
    /^plotsift: r\.jsonl: cannot write the file \(another plotsift batch/,
  ],
  [
    'a lock left by a run that was killed',
    `echo 2147483646 > r.jsonl.lock; "$NODE" "$BIN" batch one.jsonl --out r.jsonl && test ! -e r.jsonl.lock`,
    0,
    null,
    { check: (dir) => assert.strictEqual(resultLines(path.join(dir, 'r.jsonl')).length, 1) },
  ],
  [
    'the folder of --out removed while the batch runs',
    `mkdir -p sub; ${batch} auto.jsonl --out sub/r.jsonl`,
    1,
    /^plotsift: sub\/r\.jsonl: cannot write the file \(it was removed while the batch ran, or its folder was\)$/,
    {
      start: (dir) =>
        onceWritten(dir, 'sub/r.jsonl', () =>
          fs.rmSync(path.join(dir, 'sub'), { recursive: true }),
        ),
    },
  ],
  [
    '/dev/zero as the manifest',
    `${batch} /dev/zero`,
    2,
    /^plotsift: \/dev\/zero: cannot read the manifest \(is a device, not a regular file\)$/,
  ],
  [
    '/dev/urandom as the manifest',
    `${batch} /dev/urandom`,
    2,
    /^plotsift: \/dev\/urandom: cannot read the manifest \(is a device/,
  ],
  [
    'a FIFO as the manifest',
    'mkfifo p && exec "$NODE" "$BIN" batch p',
    2,
    /^plotsift: p: cannot read the manifest \(is a pipe/,
  ],
  [
    '/dev/zero as the project of a batch',
    `${batch} jobs.jsonl --project /dev/zero`,
    2,
    /^plotsift: \/dev\/zero: cannot read the project \(is a device/,
  ],
  [
    '/dev/urandom as the project of a trace',
    `${trace} --project /dev/urandom`,
    2,
    /^plotsift: \/dev\/urandom: cannot read the project \(is a device/,
  ],
  [
    "a misspelt key in a job's options",
    `${batch} colour.jsonl`,
    1,
    /^plotsift: job 0 \(chart\.png\): options\.colour: unknown option; did you mean color\?$/,
  ],
  [
    'a string "true" as logX in a job',
    `${batch} string-flag.jsonl`,
    1,
    /^plotsift: job 0 \(chart\.png\): logX must be true or false; got "true"$/,
  ],
  [
    'a misspelt key of a job',
    `${batch} typo-job.jsonl`,
    1,
    /^plotsift: job 0 \(no image\): imgae: unknown key of a job; did you mean image\?$/,
  ],
  [
    "a misspelt key in a project's series",
    `${trace} --project typo.json`,
    2,
    /^plotsift: typo\.json: toleranse: unknown key of series 1; did you mean tolerance\?$/,
  ],
  [
    'a string "true" as logX in a project',
    `${trace} --project string.json --x-axis pixels --y-axis pixels`,
    2,
    /^plotsift: string\.json: logX must be true or false; got "true"$/,
  ],
  [
    'a batch job without a colour',
    `${batch} no-colour.jsonl`,
    0,
    null,
    {
      anyStderr: true,
      check: (dir, result) => {
        const [line] = result.stdout
          .trim()
          .split('\n')
          .map((l) => JSON.parse(l));
        assert.ok(line.points.length > 0);
        const series = new Set(line.points.map((p) => p.series));
        assert.ok(series.size >= 2 && !series.has(undefined), [...series].join(' '));
      },
    },
  ],
];

test('hostile batches and projects', async (t) => {
  for (const [label, script, code, firstLine, options = {}] of cases) {
    await t.test(label, async () => {
      const dir = makeFolder();
      const result = await runCapped(script, dir, {
        onStart: options.start?.(dir),
        timeLimit: options.timeLimit,
      });
      assert.strictEqual(result.stopped, null, label);
      assert.ok([code].flat().includes(result.code), `${result.code}: ${result.stderr}`);
      const lines = result.stderr.split('\n');
      if (firstLine !== null) assert.match(withoutHint(lines[0]), firstLine);
      else if (!options.anyStderr) assert.strictEqual(result.stderr, '');
      assert.doesNotMatch(result.stderr, /\n\s+at |FATAL|Error:/, 'no stack trace');
      options.check?.(dir, result);
    });
  }
});
