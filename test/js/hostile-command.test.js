'use strict';

// The command against hostile names, paths and outputs: each case a process of its
// own, started through a shell (for redirections and raw bytes in names), under a
// time limit and a cap on its resident memory, checked for its exit code, its first
// line on stderr, the absence of a stack trace, and a folder left as it was.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { loadCharts } = require('../../examples/charts/truth');
const { runCapped } = require('./support/capped-process');
const { temporaryDir } = require('./support/temporary-dir');

// The message, without the usage hint a usage error ends with.
const withoutHint = (line) => line.replace(/ \(run "plotsift [a-z]+ --help" for usage\)$/, '');

const bars = loadCharts().find((chart) => chart.name === 'bars-vertical');
const timeLimit = 30e3;
const memoryCap = 1024 * 1024 * 1024;
// Pixel coordinates, as these cases are about names and outputs, not the axes.
const traceArgs = `--color '${bars.color}' --mode ${bars.mode} --x-axis pixels --y-axis pixels`;
// Where a case may write: outside the folder that is checked to stay as it was.
const elsewhere = temporaryDir('hostile-out');

function runCommandCase(script, dir, { closeStdout = false } = {}) {
  return runCapped(script, dir, {
    closeStdout,
    timeLimit,
    memoryCap,
    env: { ELSEWHERE: elsewhere },
  });
}

// Every entry under dir, by its raw name: a file's bytes, or what else it is.
function snapshot(dir, files = {}) {
  for (const name of fs.readdirSync(dir, { encoding: 'buffer' })) {
    const entry = Buffer.concat([Buffer.from(dir), Buffer.from('/'), name]);
    const stat = fs.lstatSync(entry);
    const key = entry.toString('hex');
    if (stat.isDirectory()) snapshot(entry, files);
    else if (stat.isFile()) files[key] = fs.readFileSync(entry).toString('base64');
    else files[key] = stat.isSymbolicLink() ? `link to ${fs.readlinkSync(entry)}` : 'other';
  }
  return files;
}

function makeFolder() {
  const dir = temporaryDir('hostile');
  fs.copyFileSync(bars.imagePath, path.join(dir, 'chart.png'));
  fs.copyFileSync(bars.imagePath, path.join(dir, 'chart.csv'));
  fs.copyFileSync(bars.imagePath, Buffer.from(`${dir}/\xff\xfe.png`, 'latin1'));
  fs.copyFileSync(bars.imagePath, Buffer.from(`${dir}/\xe9.csv`, 'latin1'));
  fs.linkSync(path.join(dir, 'chart.png'), path.join(dir, 'hard-link.csv'));
  fs.symlinkSync('chart.png', path.join(dir, 'soft-link.svg'));
  fs.mkdirSync(path.join(dir, 'out'));
  spawnSync('mkfifo', [path.join(dir, 'fifo')]);
  fs.writeFileSync(path.join(dir, 'out', 'old.csv'), 'x,y\n');
  const jobs = Array.from({ length: 200 }, () =>
    JSON.stringify({
      image: 'chart.png',
      options: { color: bars.color, mode: bars.mode, xAxis: null, yAxis: null },
    }),
  );
  fs.writeFileSync(path.join(dir, 'jobs.jsonl'), `${jobs.join('\n')}\n`);
  const series = [{ color: bars.color, mode: bars.mode }];
  fs.writeFileSync(
    path.join(dir, 'project.json'),
    JSON.stringify({ plotsift: 'project', version: 1, series }),
  );
  fs.mkdirSync(path.join(dir, 'many'));
  for (let k = 0; k < 200; k++) fs.copyFileSync(bars.imagePath, path.join(dir, 'many', `${k}.png`));
  return dir;
}

const trace = `exec "$NODE" "$BIN" trace`;
// [label, script, exit code, first stderr line, options]; every case leaves the
// folder as it was unless `writes` names what it may add.
const cases = [
  [
    'a name with an escape sequence and a newline',
    `${trace} "$(printf 'a\\033[31m\\nb.png')" ${traceArgs}`,
    1,
    /^plotsift: a\\x1b\[31m\\nb\.png: cannot read the file \(no such file\)$/,
  ],
  [
    'an unknown option with a control byte',
    `${trace} chart.png ${traceArgs} "$(printf -- '--\\033x')"`,
    2,
    /^plotsift: Unknown option '--\\x1bx'/,
  ],
  [
    'an existing file with a name that is not UTF-8',
    `${trace} "$(printf '\\377\\376.png')" ${traceArgs}`,
    0,
    null,
    { stdout: /^x,y\n120,179\n/ },
  ],
  [
    'a missing file with a name that is not UTF-8',
    `${trace} "$(printf '\\377\\375.png')" ${traceArgs}`,
    1,
    /^plotsift: \\xff\\xfd\.png: cannot read the file/,
  ],
  [
    'outputs beside a name that is not UTF-8 keep its bytes',
    `${trace} "$(printf '\\377\\376.png')" ${traceArgs} --out-dir "$ELSEWHERE/bytes" --overlays`,
    0,
    null,
    { writes: ['bytes/\xff\xfe.csv', 'bytes/\xff\xfe.svg'] },
  ],
  [
    '--out and --overlay names that are not UTF-8',
    `${trace} chart.png ${traceArgs} --out "$ELSEWHERE/$(printf 'p\\351.csv')" --overlay="$ELSEWHERE/$(printf 'o\\351.svg')"`,
    0,
    null,
    { writes: ['p\xe9.csv', 'o\xe9.svg'] },
  ],
  [
    '--out-dir mapping an output onto an image whose name is not UTF-8',
    `${trace} "$(printf '\\351.csv')" ${traceArgs} --out-dir .`,
    2,
    /^plotsift: --out-dir "\\xe9\.csv" would overwrite the image "\\xe9\.csv"$/,
  ],
  [
    '--out naming the image',
    `${trace} chart.png ${traceArgs} --out chart.png`,
    2,
    /^plotsift: --out "chart\.png" would overwrite the image "chart\.png"$/,
  ],
  [
    '--overlay naming the image by another path',
    `${trace} chart.png ${traceArgs} --overlay ./out/../chart.png`,
    2,
    /^plotsift: --overlay ".*" would overwrite the image "chart\.png"$/,
  ],
  [
    '--out a hard link to the image',
    `${trace} chart.png ${traceArgs} --out hard-link.csv`,
    2,
    /^plotsift: --out "hard-link\.csv" would overwrite the image/,
  ],
  [
    '--overlay a symbolic link to the image',
    `${trace} chart.png ${traceArgs} --overlay soft-link.svg`,
    2,
    /would overwrite the image/,
  ],
  [
    'analyze --overlay naming the image',
    `exec "$NODE" "$BIN" analyze chart.png --overlay chart.png`,
    2,
    /^plotsift: --overlay "chart\.png" would overwrite the image "chart\.png"$/,
  ],
  [
    '--out and --overlay naming one file',
    `${trace} chart.png ${traceArgs} --out out/p.csv --overlay ./out/p.csv`,
    2,
    /^plotsift: --overlay "\.\/out\/p\.csv" and --out "out\/p\.csv" name the same file$/,
  ],
  [
    '--out-dir mapping an output onto the image',
    `${trace} chart.csv ${traceArgs} --out-dir .`,
    2,
    /^plotsift: --out-dir "chart\.csv" would overwrite the image "chart\.csv"$/,
  ],
  [
    '--out naming the project',
    `${trace} chart.png --project project.json --out project.json`,
    2,
    /^plotsift: --out "project\.json" would overwrite the project "project\.json"$/,
  ],
  [
    '--out naming the manifest of a batch',
    `exec "$NODE" "$BIN" batch ./jobs.jsonl --out jobs.jsonl`,
    2,
    /^plotsift: --out "jobs\.jsonl" would overwrite the manifest/,
  ],
  [
    'a manifest that is a folder',
    `exec "$NODE" "$BIN" batch out`,
    2,
    /^plotsift: out: cannot read the manifest \(is a directory\)$/,
  ],
  [
    '--out ""',
    `${trace} chart.png ${traceArgs} --out ""`,
    2,
    /^plotsift: --out needs a value; got an empty one$/,
  ],
  ['--out-dir=', `${trace} chart.png ${traceArgs} --out-dir=`, 2, /^plotsift: --out-dir needs/],
  ['--color ""', `${trace} chart.png --color "" --mode histogram`, 2, /^plotsift: --color needs/],
  ['an empty image name', `${trace} "" ${traceArgs}`, 2, /^plotsift: a file name is empty$/],
  [
    'an image over --max-pixels',
    `${trace} chart.png ${traceArgs} --max-pixels 1000`,
    1,
    /^plotsift: chart\.png: the image declares \d+ x \d+ pixels .* more than the limit of 1000 pixels/,
  ],
  [
    '--max-pixels 0',
    `${trace} chart.png ${traceArgs} --max-pixels 0`,
    2,
    /^plotsift: --max-pixels/,
  ],
  ['a FIFO as the image', `${trace} fifo ${traceArgs}`, 1, /^plotsift: fifo: is a pipe/],
  [
    '/dev/zero as the image',
    `${trace} /dev/zero ${traceArgs}`,
    1,
    /^plotsift: \/dev\/zero: is a device/,
  ],
  ['the command "constructor"', `exec "$NODE" "$BIN" constructor`, 2, /unknown command/],
  ['the command "__proto__"', `exec "$NODE" "$BIN" __proto__ x`, 2, /unknown command/],
  ['the command "toString"', `exec "$NODE" "$BIN" toString`, 2, /unknown command/],
  [
    'a full disk as standard output',
    `${trace} chart.png ${traceArgs} > /dev/full`,
    1,
    /^plotsift: standard output: cannot write the file \(no space left on the device\)$/,
  ],
  [
    'a full disk as --out',
    `${trace} chart.png ${traceArgs} --out /dev/full`,
    1,
    /^plotsift: \/dev\/full: cannot write the file \(no space left on the device\)$/,
  ],
  [
    'a full disk as the results of a batch',
    `exec "$NODE" "$BIN" batch jobs.jsonl --out /dev/full`,
    1,
    /^plotsift: \/dev\/full: cannot write the file \(no space left/,
  ],
  [
    'standard output closed',
    `${trace} chart.png ${traceArgs} >&-`,
    1,
    /^plotsift: standard output: cannot write the file \(it is closed\)$/,
  ],
  [
    '--out in a folder that does not exist',
    `${trace} chart.png ${traceArgs} --out no/such/p.csv`,
    1,
    /^plotsift: no\/such\/p\.csv: cannot write the file \(no such directory\)$/,
  ],
  [
    '--out a folder',
    `${trace} chart.png ${traceArgs} --out out`,
    1,
    /^plotsift: out: cannot write the file \(is a directory\)$/,
  ],
  [
    'a reader that closes the pipe',
    `exec "$NODE" "$BIN" batch jobs.jsonl`,
    141,
    null,
    { closeStdout: true },
  ],
  [
    '200 images with --jobs 100000',
    `${trace} many/*.png ${traceArgs} --out-dir "$ELSEWHERE/many" --jobs 100000`,
    0,
    null,
    // A worker a core, the decoder's pool a core, and the runtime's and libvips' own
    // threads: far below one worker an image.
    { maxThreads: 4 * os.availableParallelism() + 32 },
  ],
  [
    'a batch of 200 jobs with --jobs 100000',
    `exec "$NODE" "$BIN" batch jobs.jsonl --jobs 100000 > /dev/null`,
    0,
    null,
  ],
];

test('hostile names, paths and outputs', async (t) => {
  const dir = makeFolder();
  for (const [label, script, code, firstLine, options = {}] of cases) {
    await t.test(label, async () => {
      const before = snapshot(dir);
      const result = await runCommandCase(script, dir, options);
      assert.strictEqual(result.stopped, null, label);
      assert.strictEqual(result.code, code, result.stderr);
      const lines = result.stderr.split('\n');
      if (options.stdout) assert.match(result.stdout, options.stdout);
      for (const name of options.writes ?? []) {
        const written = Buffer.from(`${elsewhere}/${name}`, 'latin1');
        assert.ok(fs.existsSync(written), `${name} is written`);
      }
      if (options.maxThreads) assert.ok(result.threads <= options.maxThreads, `${result.threads}`);
      if (firstLine === null) assert.strictEqual(result.stderr, '');
      else assert.match(withoutHint(lines[0]), firstLine);
      assert.doesNotMatch(result.stderr, /\n\s+at |FATAL|Error:/, 'no stack trace');
      assert.ok(!result.stderr.includes('\x1b'), 'no escape byte reaches the terminal');
      assert.deepStrictEqual(snapshot(dir), before, 'no file changed');
    });
  }
});
