'use strict';

// The table of image kinds (samples/formats, written by make-formats.js): each kind
// decodes to the picture it shows, each damaged file is refused with one line naming
// it, and an image that declares more pixels than the limit is refused before it is
// decoded. Also what readImage reads at all: regular files only, names that are not
// UTF-8, and its options.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { readImage } = require('../..');

const dir = path.join(__dirname, '..', '..', 'samples', 'formats');
const table = JSON.parse(fs.readFileSync(path.join(dir, 'kinds.json'), 'utf8'));
const { picture } = table;

// The expected RGBA of pixel (x, y) of an image of the given size showing the picture.
function expectedPixel(kind, x, y, width, height) {
  const q = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
  if (kind.picture === 'grey') return [...Array(3).fill(picture.greys[q]), 255];
  const alpha = kind.picture !== 'rgba' ? 255 : q === 3 ? 0 : x === 5 && y === 5 ? 128 : 255;
  return [...picture.colors[q], alpha];
}

// Pixels within `margin` of a quadrant border are left out for lossy formats.
function nearBorder(x, y, width, height, margin) {
  return Math.abs(x + 0.5 - width / 2) < margin || Math.abs(y + 0.5 - height / 2) < margin;
}

// The first pixel that differs by more than the tolerance, or null.
function firstDifference(kind, image) {
  for (let y = 0; y < image.height; y++) {
    for (let x = 0; x < image.width; x++) {
      if (nearBorder(x, y, image.width, image.height, kind.margin)) continue;
      const want = expectedPixel(kind, x, y, image.width, image.height);
      const at = (y * image.width + x) * 4;
      const got = [...image.data.subarray(at, at + 4)];
      // A fully transparent pixel has no colour to compare.
      const channels = want[3] === 0 ? [3] : [0, 1, 2, 3];
      if (channels.some((c) => Math.abs(got[c] - want[c]) > kind.tolerance)) {
        return `pixel ${x},${y} is ${got}, not ${want}`;
      }
    }
  }
  return null;
}

test('every image kind decodes to the picture it shows', async (t) => {
  for (const kind of table.kinds) {
    const label = `${kind.file}${kind.options ? ` ${JSON.stringify(kind.options)}` : ''}`;
    await t.test(label, async () => {
      const image = await readImage(path.join(dir, kind.file), kind.options);
      assert.deepStrictEqual(
        [image.format, image.width, image.height, image.data.length],
        [kind.format, kind.width, kind.height, kind.width * kind.height * 4],
      );
      assert.ok(Buffer.isBuffer(image.data));
      assert.strictEqual(firstDifference(kind, image), null);
    });
  }
});

test('an arithmetic-coded JPEG decodes to the pixels of its baseline twin', async () => {
  const baseline = await readImage(path.join(dir, 'jpeg-baseline.jpg'));
  const arithmetic = await readImage(path.join(dir, 'jpeg-arithmetic.jpg'));
  assert.ok(baseline.data.equals(arithmetic.data));
});

test('damaged files and files over the pixel limit are refused with one line', async (t) => {
  for (const { file, message } of table.refusals) {
    await t.test(file, async () => {
      const where = path.join(dir, file);
      await assert.rejects(readImage(where), (error) => {
        assert.strictEqual(error.name, 'ImageError');
        assert.ok(error.message.startsWith(`${where}: ${message}`), error.message);
        assert.ok(!error.message.includes('\n'));
        assert.strictEqual(error.file, where);
        return true;
      });
    });
  }
});

// The complete 20000 x 20000 PNG would take 1.6 GB decoded: refused at once, in a
// process whose memory is capped far below that.
test('the pixel limit refuses a large image before decoding it', () => {
  const bomb = path.join(dir, 'png-complete-20000x20000.png');
  const script = `require(${JSON.stringify(path.join(__dirname, '..', '..'))}).readImage(${JSON.stringify(bomb)}).catch((e) => { console.log(e.message); })`;
  const run = spawnSync(process.execPath, ['--max-old-space-size=64', '-e', script], {
    encoding: 'utf8',
    timeout: 20000,
  });
  assert.match(
    run.stdout,
    /declares 20000 x 20000 pixels \(400 megapixels\), more than the limit of 100000000 pixels; raise maxPixels/,
  );
});

test('a raised pixel limit lets a large image through, a lowered one refuses a small one', async () => {
  const small = path.join(dir, 'png-8bit-rgb.png');
  await assert.rejects(readImage(small, { maxPixels: 2047 }), /declares 64 x 32 pixels/);
  assert.strictEqual((await readImage(small, { maxPixels: 2048 })).width, 64);
});

test('only regular files are read, and names that are not UTF-8 are found', async (t) => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'plotsift-image-'));
  t.after(() => fs.rmSync(scratch, { recursive: true, force: true }));
  const fifo = path.join(scratch, 'pipe.png');
  const made = spawnSync('mkfifo', [fifo]);
  const cases = [
    ['/dev/zero', /^\/dev\/zero: is a device, not an image file$/],
    ['/dev/urandom', /^\/dev\/urandom: is a device, not an image file$/],
    [scratch, /: is a directory, not an image file$/],
    [path.join(scratch, 'missing.png'), /: cannot read the file \(no such file\)$/],
  ];
  if (made.status === 0) cases.push([fifo, /pipe\.png: is a pipe, not an image file$/]);
  for (const [file, message] of cases) {
    await t.test(file, () => assert.rejects(readImage(file), { name: 'ImageError', message }));
  }
  await t.test('a name with a byte that is not UTF-8', async () => {
    const name = Buffer.concat([
      Buffer.from(`${scratch}/chart-`),
      Buffer.from([0xff]),
      Buffer.from('.png'),
    ]);
    fs.copyFileSync(path.join(dir, 'png-8bit-rgb.png'), name);
    assert.strictEqual((await readImage({ path: name })).width, 64);
    fs.writeFileSync(name, 'text');
    await assert.rejects(readImage({ path: name }), {
      message: `${scratch}/chart-\\xff.png: not an image in a format plotsift reads (PNG, JPEG, WebP, GIF, TIFF, AVIF, SVG)`,
    });
  });
  await t.test('a name with a newline and an escape is shown on one line', async () => {
    const name = path.join(scratch, 'a\nb\x1b[2J.png');
    fs.writeFileSync(name, '');
    await assert.rejects(readImage(name), {
      message: `${scratch}/a\\nb\\x1b[2J.png: the file is empty`,
    });
  });
});

const badOptions = [
  ['null options', null, TypeError, 'options', /^options must be an object; got null$/],
  ['options as a number', 3, TypeError, 'options', /^options must be an object/],
  ['maxPixels 0', { maxPixels: 0 }, RangeError, 'maxPixels', /^maxPixels must be a whole/],
  ['maxPixels as text', { maxPixels: '9' }, TypeError, 'maxPixels', /^maxPixels must be a number/],
  ['density 0', { density: 0 }, RangeError, 'density', /^density must be between 1 and/],
  ['density NaN', { density: NaN }, RangeError, 'density', /^density/],
];

test('readImage refuses bad options, naming them', async (t) => {
  const file = path.join(dir, 'png-8bit-rgb.png');
  for (const [label, options, kind, option, message] of badOptions) {
    await t.test(label, () =>
      assert.rejects(readImage(file, options), (error) => {
        assert.strictEqual(error.constructor, kind);
        assert.strictEqual(error.option, option);
        assert.match(error.message, message);
        return true;
      }),
    );
  }
  await t.test('a source that is neither a path nor bytes', () =>
    assert.rejects(readImage(42), { name: 'TypeError', message: /^source must be/ }),
  );
});

test('an overlay embeds what a browser shows: TIFF as PNG, the others as they are', async () => {
  const { viewableImage } = require('../../lib/decode/image');
  const tiff = fs.readFileSync(path.join(dir, 'tiff-lzw.tif'));
  const shown = await viewableImage(tiff, 'tiff');
  assert.strictEqual(shown.format, 'png');
  const [fromTiff, fromPng] = await Promise.all([readImage(tiff), readImage(shown.bytes)]);
  assert.ok(fromTiff.data.equals(fromPng.data));
  const webp = fs.readFileSync(path.join(dir, 'webp-lossless.webp'));
  assert.deepStrictEqual(await viewableImage(webp, 'webp'), { bytes: webp, format: 'webp' });
});
