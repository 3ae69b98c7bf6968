'use strict';

// plotsift batch as a process: a manifest of the sample charts with a bad image and a
// bad line among them; the results file of a whole run is the reference that shards,
// other --jobs values and a resumed run after a kill must give again.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');
const { loadCharts, digitizeOptions, problems } = require('../../examples/charts/truth');
const { temporaryDir } = require('./support/temporary-dir');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const charts = loadCharts();

function run(args) {
  const { status, stdout, stderr } = spawnSync(process.execPath, [bin, ...args], {
    encoding: 'utf8',
  });
  return { code: status, stdout, stderr };
}

// rounds x the sample charts, by relative path from the manifest's folder, then a text
// file named .png and a line that is no JSON.
function makeManifest(rounds) {
  const dir = temporaryDir('batch');
  fs.writeFileSync(path.join(dir, 'notes.png'), 'just some text\n');
  const folder = path.relative(dir, path.dirname(charts[0].imagePath));
  const lines = [];
  for (let round = 0; round < rounds; round++) {
    for (const chart of charts) {
      const options = { ...digitizeOptions(chart), ...(round % 2 ? { sort: 'none' } : {}) };
      lines.push(JSON.stringify({ image: path.join(folder, chart.image), options }));
    }
  }
  lines.splice(3, 0, JSON.stringify({ image: 'notes.png', options: digitizeOptions(charts[0]) }));
  lines.splice(5, 0, '{"image": "a.png", "options": ');
  const manifest = path.join(dir, 'jobs.jsonl');
  fs.writeFileSync(manifest, `${lines.join('\n')}\n`);
  return { dir, manifest, count: lines.length };
}

const parseLines = (text) =>
  text
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));

const small = makeManifest(1);
const whole = run(['batch', small.manifest, '--out', path.join(small.dir, 'whole.jsonl')]);
const reference = fs.readFileSync(path.join(small.dir, 'whole.jsonl'), 'utf8');

test('each job gives one line in job order; a bad image or line is an error line', () => {
  assert.strictEqual(whole.code, 1, 'a job failed');
  assert.strictEqual(whole.stdout, '');
  const results = parseLines(reference);
  assert.deepStrictEqual(
    results.map((r) => r.index),
    Array.from({ length: small.count }, (_, k) => k),
  );
  assert.match(results[3].error, /notes\.png: not a/);
  assert.match(results[5].error, /^not a JSON line/);
  assert.strictEqual(results[5].image, null);
  const errors = whole.stderr.trim().split('\n');
  assert.strictEqual(errors.length, 2, whole.stderr);
  assert.match(errors[0], /^plotsift: job 3 \(notes\.png\): /);
  const traced = results.filter((r) => r.error === undefined);
  assert.strictEqual(traced.length, charts.length);
  for (const result of traced) {
    const chart = charts.find((c) => path.basename(result.image) === c.image);
    const points = { x: result.points.map((p) => p.x), y: result.points.map((p) => p.y) };
    assert.deepStrictEqual(problems(chart, points), [], chart.name);
    assert.deepStrictEqual(result.calibration.xAxis, chart.xAxis);
  }
});

test('standard output and --jobs 1, 3 and 16 give the same lines', () => {
  for (const jobs of ['1', '3', '16']) {
    const out = path.join(small.dir, `jobs-${jobs}.jsonl`);
    assert.strictEqual(run(['batch', small.manifest, '--out', out, '--jobs', jobs]).code, 1);
    assert.strictEqual(fs.readFileSync(out, 'utf8'), reference, `--jobs ${jobs}`);
  }
  assert.strictEqual(run(['batch', small.manifest]).stdout, reference);
});

test('shards cover every job exactly once', () => {
  const lines = reference.split('\n').slice(0, -1);
  for (const count of [1, 3, 20]) {
    const seen = [];
    for (let index = 0; index < count; index++) {
      const out = path.join(small.dir, `shard-${index}-of-${count}.jsonl`);
      run(['batch', small.manifest, '--out', out, '--shard', `${index}/${count}`]);
      const text = fs.readFileSync(out, 'utf8');
      for (const line of text.split('\n').slice(0, -1)) {
        const { index: job, shard, ...rest } = JSON.parse(line);
        assert.strictEqual(job % count, index, `job ${job} in shard ${index}/${count}`);
        assert.strictEqual(shard, `${index}/${count}`);
        assert.deepStrictEqual({ index: job, ...rest, shard: '0/1' }, JSON.parse(lines[job]));
        seen.push(job);
      }
    }
    assert.deepStrictEqual(
      seen.sort((a, b) => a - b),
      lines.map((_, k) => k),
      `${count} shards`,
    );
  }
});

function killedRun(manifest, out, lines, signal) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [bin, 'batch', manifest, '--out', out, '--jobs', '2']);
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    const timer = setInterval(() => {
      const text = fs.existsSync(out) ? fs.readFileSync(out, 'utf8') : '';
      if (text.split('\n').length <= lines) return;
      clearInterval(timer);
      child.kill(signal);
    }, 2);
    child.on('error', reject);
    child.on('close', (code, stopped) => {
      clearInterval(timer);
      resolve({ code, stopped, stderr });
    });
  });
}

test('--resume after a kill, or after a torn last line, gives the file of a whole run', async (t) => {
  const big = makeManifest(12);
  const expected = path.join(big.dir, 'expected.jsonl');
  run(['batch', big.manifest, '--out', expected]);
  const text = fs.readFileSync(expected, 'utf8');
  // SIGKILL ends the process at once; SIGTERM lets the jobs in flight finish.
  const kills = [
    ['SIGKILL', (r) => assert.strictEqual(r.stopped, 'SIGKILL')],
    [
      'SIGTERM',
      (r) => {
        assert.strictEqual(r.code, 143);
        assert.match(r.stderr, /^plotsift: stopped by SIGTERM after \d+ of \d+ jobs/m);
      },
    ],
  ];
  for (const [signal, check] of kills) {
    await t.test(signal, async () => {
      const out = path.join(big.dir, `killed-${signal}.jsonl`);
      check(await killedRun(big.manifest, out, 10, signal));
      const left = fs.readFileSync(out, 'utf8');
      assert.ok(left.split('\n').length < big.count, 'stopped before the end');
      assert.ok(text.startsWith(left));
      assert.strictEqual(run(['batch', big.manifest, '--out', out, '--resume']).code, 1);
      assert.strictEqual(fs.readFileSync(out, 'utf8'), text);
    });
  }
  await t.test('a torn last line', () => {
    // A line cut short, as a write cut off by a full disk or a crash leaves it.
    const out = path.join(big.dir, 'torn.jsonl');
    const cut = text.lastIndexOf('\n', text.length - 2) + 20;
    fs.writeFileSync(out, text.slice(0, cut));
    run(['batch', big.manifest, '--out', out, '--resume']);
    assert.strictEqual(fs.readFileSync(out, 'utf8'), text);
    const done = run(['batch', big.manifest, '--out', out, '--resume']);
    assert.strictEqual(done.code, 1, 'the error lines are still there');
    assert.strictEqual(fs.readFileSync(out, 'utf8'), text, 'nothing left to do');
  });
});

test('a results file that does not fit the manifest is not resumed into', () => {
  const out = path.join(small.dir, 'other.jsonl');
  const { manifest } = JSON.parse(reference.split('\n')[0]);
  const line = (fields, run = { manifest, shard: '0/1' }) =>
    `${JSON.stringify({ ...fields, ...run })}\n`;
  const cases = [
    [
      'another image',
      line({ index: 0, image: 'elsewhere.png', points: [] }),
      /names another image/,
    ],
    ['a job beyond the manifest', line({ index: 999, image: 'x.png', error: 'x' }), /holds no job/],
    ['text', 'hello\nworld\n', /line 1 .* is not a result line/],
    [
      'another manifest',
      line(
        { index: 0, image: 'x.png', error: 'x' },
        { manifest: '0123456789abcdef', shard: '0/1' },
      ),
      /line 1 .* was written for another manifest or project/,
    ],
    [
      'a line without the identity of a run',
      '{"index":0,"image":"x.png","error":"x"}\n',
      /was written for another manifest/,
    ],
    [
      'the whole manifest into the results of shard 1/2',
      line({ index: 1, image: 'x.png', error: 'x' }, { manifest, shard: '1/2' }),
      /was written for --shard 1\/2, not 0\/1/,
    ],
  ];
  for (const [label, text, message] of cases) {
    fs.writeFileSync(out, text);
    const result = run(['batch', small.manifest, '--out', out, '--resume']);
    assert.strictEqual(result.code, 2, label);
    assert.match(result.stderr, message, label);
    assert.strictEqual(fs.readFileSync(out, 'utf8'), text, `${label}: unchanged`);
  }
  fs.writeFileSync(out, reference);
  assert.strictEqual(
    run(['batch', small.manifest, '--out', out, '--shard', '1/2', '--resume']).code,
    2,
    'lines of shard 0 in the file of shard 1',
  );
});
