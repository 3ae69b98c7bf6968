'use strict';

// Files that ask the decoder for far more than they weigh, and damaged files that
// decode as pictures: each traced by the command in a process of its own under a time
// limit and a memory cap, checked for its exit code and its one line on stderr.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const files = require('./support/hostile-files');
const { runCapped } = require('./support/capped-process');
const { temporaryDir } = require('./support/temporary-dir');

const dir = temporaryDir('hostile-files');

// [label, file name, make() giving its bytes (or a promise of them), exit code, the one
// stderr line (null: none), flags]
const cases = [
  [
    'a PNG of 100000000 x 1',
    'wide.png',
    () => files.png(1e8, 1),
    1,
    /^plotsift: wide\.png: the image declares 100000000 x 1 pixels, a side longer than the 100000 pixels plotsift decodes$/,
  ],
  [
    'a PNG of 1 x 100000000',
    'tall.png',
    () => files.png(1, 1e8),
    1,
    /^plotsift: tall\.png: the image declares 1 x 100000000 pixels, a side longer/,
  ],
  [
    'an SVG of a million elements',
    'rects.svg',
    () => files.svgRects(1e6),
    1,
    /^plotsift: rects\.svg: the SVG holds 1000001 elements, more than the 250000 a chart needs$/,
  ],
  [
    'an SVG of three million characters of text',
    'text.svg',
    () => files.svgText(3e6),
    1,
    /^plotsift: text\.svg: the SVG holds 3000000 characters of text, more than the 100000/,
  ],
  [
    'a PNG of 30000 x 30000 inside an SVG of 100 x 100',
    'embeds.svg',
    () => files.svgEmbedding(30000),
    1,
    /^plotsift: embeds\.svg: the SVG embeds pictures of 900000000 pixels in all, more than the limit of 100000000 pixels; raise --max-pixels to read it$/,
  ],
  [
    'an SVG inside an SVG, holding a million elements',
    'nested.svg',
    () => files.svgNested(files.svgRects(1e6)),
    1,
    /^plotsift: nested\.svg: the SVG holds 1000003 elements/,
  ],
  [
    'an SVG of width="1e9"',
    'huge.svg',
    () => files.svgSized('1e9', '1e9'),
    1,
    /^plotsift: huge\.svg: the SVG would be drawn 1000000000 pixels long, more than the 10000000 the renderer can draw$/,
  ],
  [
    'an SVG 1 pixel wide and 1e6 high, drawn 1000 wide',
    'thin.svg',
    () => files.svgSized('1', '1e6'),
    1,
    /^plotsift: thin\.svg: the SVG would be drawn 1000000000 pixels long/,
  ],
  [
    'a palette index beyond the palette',
    'index.png',
    () =>
      files.palettePng([
        [0, 1, 2, 3],
        [0, 0, 0, 0],
      ]),
    1,
    /^plotsift: index\.png: damaged PNG image \(a pixel has the palette index 3, beyond its 2 colours\)$/,
  ],
  [
    'a transparency chunk longer than the palette',
    'trns.png',
    () =>
      files.palettePng(
        [
          [0, 1, 0, 1],
          [0, 0, 0, 0],
        ],
        { transparency: [255, 255, 255, 0] },
      ),
    1,
    /^plotsift: trns\.png: damaged PNG image \(its transparency chunk has 4 entries for a palette of 2\)$/,
  ],
  [
    'a sound palette PNG, every index within the palette',
    'sound.png',
    () =>
      files.palettePng([
        [0, 1, 0, 1],
        [1, 1, 0, 0],
      ]),
    0,
    null,
    '--mode histogram --tolerance 0',
  ],
  [
    'a GIF of 10000 x 10000 pixels of one colour, fixed tolerance',
    'one-colour.gif',
    () => files.gif(10000, 10000),
    1,
    /^plotsift: one-colour\.gif: maxSelected is 16000000 pixels, and more pixels than that match/,
    '--mode points-fission --tolerance 0',
  ],
  [
    'a GIF of 10000 x 10000 pixels of one colour, colour model',
    'one-colour.gif',
    () => files.gif(10000, 10000),
    1,
    /^plotsift: one-colour\.gif: maxSelected is 16000000 pixels, and more pixels than that are of the colour #ff0000; give a region, or raise maxSelected$/,
  ],
  [
    'a GIF whose 1 x 1 screen holds a 10000 x 10000 frame',
    'screen.gif',
    () => files.gif(1, 10000),
    1,
    /^plotsift: screen\.gif: maxSelected is 16000000 pixels, and more pixels than that are of the colour #ff0000/,
  ],
];

test('hostile files', async (t) => {
  for (const [label, name, bytes, code, line, flags = ''] of cases) {
    await t.test(label, async () => {
      fs.writeFileSync(path.join(dir, name), await bytes());
      const script = `exec "$NODE" "$BIN" trace ${name} --color '#ff0000' --x-axis pixels --y-axis pixels ${flags}`;
      const result = await runCapped(script, dir);
      assert.strictEqual(result.stopped, null, label);
      assert.strictEqual(result.code, code, result.stderr);
      if (line === null) assert.strictEqual(result.stderr, '');
      else {
        assert.match(result.stderr.split('\n')[0], line);
        assert.strictEqual(result.stderr.split('\n').length, 2, `one line: ${result.stderr}`);
      }
      fs.rmSync(path.join(dir, name));
    });
  }
});
