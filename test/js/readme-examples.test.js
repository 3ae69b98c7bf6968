'use strict';

// Every example of the README that runs on the files of this repository, run as a user
// types it (npx plotsift becomes this checkout's command) in a scratch folder that sees
// examples/ and samples/, its output compared with what the README shows: standard
// output line for line, and each "plotsift: ..." line the README shows on stderr. A
// line "..." ends what is shown. Blocks about a user's own files (scans/*.png, a
// manifest of their own) are illustrations: a block is run when every input file it
// names is in the repository.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { temporaryDir } = require('./support/temporary-dir');
const { bin } = require('./support/capped-process');

const root = path.join(__dirname, '..', '..');
const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8');

// The ```sh blocks as lists of { command, shown } from their "$ " lines.
function examples(text) {
  const blocks = [];
  for (const [, body] of text.matchAll(/^```sh\n([^]*?)^```$/gm)) {
    const commands = [];
    const lines = body.split('\n').slice(0, -1);
    for (let k = 0; k < lines.length; k++) {
      if (!lines[k].startsWith('$ ')) {
        commands.at(-1)?.shown.push(lines[k]);
        continue;
      }
      let command = lines[k].slice(2);
      while (command.endsWith('\\')) command = `${command.slice(0, -1)} ${lines[++k].trim()}`;
      commands.push({ command, shown: [] });
    }
    if (commands.length > 0) blocks.push(commands);
  }
  return blocks;
}

const outputFlags = /^--(out|overlay|out-dir)$/;

// The input files a command names (outputs left out), as the README writes them.
function inputsOf(command) {
  const words = command.split(/\s+/);
  return words.filter(
    (word, k) => /\.(png|pdf|svg|json|jsonl|jpg)$/.test(word) && !outputFlags.test(words[k - 1]),
  );
}

const runs = (block) =>
  block.every(({ command }) =>
    inputsOf(command).every((file) => fs.existsSync(path.join(root, file))),
  );

// What the README shows of one stream: the lines before a line of "...", and whether
// the rest was left out.
function shownPart(lines) {
  const cut = lines.findIndex((line) => line.trim() === '...');
  return { lines: cut === -1 ? lines : lines.slice(0, cut), whole: cut === -1 };
}

function compare(actual, shown, label) {
  const { lines, whole } = shownPart(shown);
  const got = actual.split('\n').slice(0, -1);
  if (whole) assert.deepStrictEqual(got, lines, label);
  else assert.deepStrictEqual(got.slice(0, lines.length), lines, label);
}

const blocks = examples(readme).filter(runs);

test('the README has examples that run', () => assert.ok(blocks.length >= 6, `${blocks.length}`));

// Examples whose output is being changed by the work of their section, run but not
// counted until the README shows it again: [a command of the block, why].
const awaited = [];

for (const block of blocks) {
  const todo = awaited.find(([part]) => block.some(({ command }) => command.includes(part)))?.[1];
  test(`README: ${block[0].command}`, { todo }, () => {
    const dir = temporaryDir('readme');
    for (const folder of ['examples', 'samples'])
      fs.symlinkSync(path.join(root, folder), path.join(dir, folder));
    for (const { command, shown } of block) {
      const script = command.replace(/\bnpx plotsift\b/g, `"${process.execPath}" "${bin}"`);
      const result = spawnSync('sh', ['-c', script], { cwd: dir, encoding: 'utf8' });
      assert.ok(result.status === 0, `${command}: exit ${result.status}: ${result.stderr}`);
      const isMessage = (line) => line.startsWith('plotsift: ');
      const messages = shown.filter(isMessage);
      compare(
        result.stdout,
        shown.filter((line) => !isMessage(line)),
        command,
      );
      const said = result.stderr.split('\n');
      for (const line of messages)
        assert.ok(said.includes(line), `${command}: stderr says ${line}`);
    }
  });
}
