'use strict';

// The friendly API: colour selection on decoded images, extract's options and split
// results, and digitize from PNG and JPEG bytes or files, with its errors.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const sharp = require('sharp');
const { extract, pixelsOfColor, digitize } = require('../..');
const { temporaryDir } = require('./support/temporary-dir');

const palette = {
  r: [255, 0, 0, 255],
  s: [245, 0, 0, 255], // 10 away from r
  t: [255, 0, 0, 0], // r's colour, fully transparent
  w: [255, 255, 255, 255],
};

// An RGBA image from rows of palette letters.
function image(rows) {
  const height = rows.length;
  const width = rows[0].length;
  const data = new Uint8Array(width * height * 4);
  rows.forEach((row, y) =>
    [...row].forEach((letter, x) => data.set(palette[letter], (y * width + x) * 4)),
  );
  return { width, height, data };
}

function encoded(picture, format, options = {}) {
  const { width, height, data } = picture;
  const pixels = sharp(Buffer.from(data), { raw: { width, height, channels: 4 } });
  return pixels[format](options).toBuffer();
}

// Two red squares on white: 3 x 3 at columns 1-3, rows 2-4, and 3 x 2 at 7-9, 3-4.
function twoBars() {
  const rows = Array.from({ length: 6 }, () => [...'wwwwwwwwwww']);
  const fill = (x0, y0, x1, y1) => {
    for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) rows[y][x] = 'r';
  };
  fill(1, 2, 3, 4);
  fill(7, 3, 9, 4);
  return image(rows.map((row) => row.join('')));
}

const fixture = image(['rwsr', 'trww', 'wwrs']);

// [label, options, xs, ys]
const selections = [
  ['exact colour, in row-major order', { color: '#ff0000' }, [0, 3, 1, 2], [0, 0, 1, 2]],
  ['short form and upper case', { color: 'F00' }, [0, 3, 1, 2], [0, 0, 1, 2]],
  [
    'tolerance reaching the near colour',
    { color: '#ff0000', tolerance: 10 },
    [0, 2, 3, 1, 2, 3],
    [0, 0, 0, 1, 2, 2],
  ],
  ['tolerance just short of it', { color: '#ff0000', tolerance: 9.99 }, [0, 3, 1, 2], [0, 0, 1, 2]],
  ['region, corners included', { color: '#ff0000', region: [1, 0, 3, 1] }, [3, 1], [0, 1]],
  [
    'region and tolerance',
    { color: '#ff0000', tolerance: 10, region: [1, 0, 3, 1] },
    [2, 3, 1],
    [0, 0, 1],
  ],
  [
    'region beyond the image is clipped',
    { color: '#ff0000', region: [-5, -5, 100, 1] },
    [0, 3, 1],
    [0, 0, 1],
  ],
  [
    'fractional region takes whole pixels inside',
    { color: '#ff0000', region: [0.5, 0, 2.5, 2] },
    [1, 2],
    [1, 2],
  ],
  [
    'transparent pixels never match',
    { color: '#ff0000', tolerance: 500, region: [0, 1, 0, 1] },
    [],
    [],
  ],
  ['a colour that is absent', { color: '#00ff00' }, [], []],
];

test('pixelsOfColor selects by colour distance, region and scan order', async (t) => {
  for (const [label, options, xs, ys] of selections) {
    await t.test(label, () => {
      const found = pixelsOfColor(fixture, options);
      assert.ok(found.xs instanceof Float64Array && found.ys instanceof Float64Array);
      assert.deepStrictEqual([...found.xs], xs);
      assert.deepStrictEqual([...found.ys], ys);
    });
  }
});

const badSelections = [
  ['a colour name', fixture, { color: 'red' }, TypeError, /^color must be a hex colour/],
  ['a colour as a number', fixture, { color: 0xff0000 }, TypeError, /^color/],
  ['a missing colour', fixture, {}, TypeError, /^color/],
  ['a negative tolerance', fixture, { color: '#f00', tolerance: -1 }, RangeError, /^tolerance/],
  ['a tolerance as text', fixture, { color: '#f00', tolerance: '3' }, TypeError, /^tolerance/],
  [
    'a region with corners swapped',
    fixture,
    { color: '#f00', region: [3, 0, 1, 1] },
    RangeError,
    /^region/,
  ],
  ['a region of two numbers', fixture, { color: '#f00', region: [1, 2] }, TypeError, /^region/],
  ['an image without data', { width: 2, height: 2 }, { color: '#f00' }, TypeError, /^image/],
  [
    'an image with too little data',
    { width: 2, height: 2, data: new Uint8Array(15) },
    { color: '#f00' },
    TypeError,
    /^image/,
  ],
];

test('pixelsOfColor rejects bad options, naming them', async (t) => {
  for (const [label, picture, options, kind, message] of badSelections) {
    await t.test(label, () => {
      assert.throws(
        () => pixelsOfColor(picture, options),
        (e) => e.constructor === kind && message.test(e.message),
      );
    });
  }
});

test('extract reads one point per bar off the groups, in group order', () => {
  const pixels = pixelsOfColor(twoBars(), { color: '#f00' });
  const vertical = extract(pixels, { mode: 'bar_vertical-fission' });
  assert.deepStrictEqual([...vertical.x], [2, 8]);
  assert.deepStrictEqual([...vertical.y], [2, 3]);
  const horizontal = extract(
    { xs: [...pixels.xs], ys: [...pixels.ys] },
    { mode: 'bar_horizontal-horizontal', size: 1 },
  );
  assert.deepStrictEqual([...horizontal.x], [3, 9]);
  assert.deepStrictEqual([...horizontal.y], [3, 3.5]);
});

const badExtracts = [
  ['an unknown mode', { mode: 'histogramm' }, TypeError, /^mode must be one of/],
  ['no mode', {}, TypeError, /^mode/],
  ['size 0', { mode: 'histogram', size: 0 }, RangeError, /^size/],
  ['size NaN', { mode: 'histogram', size: NaN }, RangeError, /^size/],
  ['size as text', { mode: 'histogram', size: '1' }, TypeError, /^size/],
  ['a fraction above 1', { mode: 'point_density', fraction: 2 }, RangeError, /^fraction/],
];

test('extract rejects bad options, naming them', async (t) => {
  for (const [label, options, kind, message] of badExtracts) {
    await t.test(label, () => {
      assert.throws(
        () => extract({ xs: [1], ys: [1] }, options),
        (e) => e.constructor === kind && message.test(e.message),
      );
    });
  }
  await t.test('pixel lists of different lengths', () => {
    assert.throws(() => extract({ xs: [1, 2], ys: [1] }, { mode: 'histogram' }), {
      name: 'RangeError',
      message: /^pixels/,
    });
  });
  await t.test('a pixel coordinate that is not a number', () => {
    assert.throws(() => extract({ xs: [1, '2'], ys: [1, 2] }, { mode: 'histogram' }), {
      name: 'TypeError',
      message: /^pixels\.xs\[1\]/,
    });
  });
});

const barsCalibration = {
  color: '#ff0000',
  mode: 'bar_vertical-fission',
  xAxis: [
    [2, 1],
    [8, 2],
  ],
  yAxis: [
    [5, 0],
    [2, 30],
  ],
};

test('digitize takes PNG bytes or a PNG file to calibrated points', async () => {
  const bytes = await encoded(twoBars(), 'png');
  const fromBytes = await digitize(bytes, barsCalibration);
  assert.deepStrictEqual([...fromBytes.x], [1, 2]);
  assert.deepStrictEqual([...fromBytes.y], [30, 20]);
  assert.deepStrictEqual([...fromBytes.pixelX], [2, 8]);
  assert.strictEqual(fromBytes.selected, 15);
  assert.deepStrictEqual([fromBytes.width, fromBytes.height], [11, 6]);
  const file = path.join(temporaryDir('api'), 'bars.png');
  fs.writeFileSync(file, bytes);
  assert.deepStrictEqual(await digitize(file, barsCalibration), fromBytes);
  assert.deepStrictEqual(await digitize({ path: Buffer.from(file) }, barsCalibration), fromBytes);
});

// JPEG blurs the edges of the squares; a tolerance takes in the near reds and leaves
// out the pinks of the ringing, so each bar comes back within a pixel.
test('digitize reads JPEG with a colour tolerance', async () => {
  const width = 48;
  const height = 32;
  const data = Buffer.alloc(width * height * 4, 255);
  for (let y = 8; y < 32; y++) {
    for (let x = 0; x < width; x++) {
      const inBar = (x >= 8 && x < 16) || (x >= 32 && x < 40 && y >= 16);
      if (inBar) data.set([255, 0, 0, 255], (y * width + x) * 4);
    }
  }
  const bytes = await encoded({ width, height, data }, 'jpeg', { quality: 95 });
  const found = await digitize(bytes, {
    color: '#ff0000',
    tolerance: 80,
    mode: 'bar_vertical-fission',
  });
  assert.strictEqual(found.x.length, 2);
  assert.ok(
    Math.abs(found.x[0] - 11.5) <= 1 && Math.abs(found.y[0] - 8) <= 1,
    `${found.x[0]}, ${found.y[0]}`,
  );
  assert.ok(
    Math.abs(found.x[1] - 35.5) <= 1 && Math.abs(found.y[1] - 16) <= 1,
    `${found.x[1]}, ${found.y[1]}`,
  );
});

test('digitize reports unreadable images as ImageError with one line', async (t) => {
  const bytes = await encoded(twoBars(), 'png');
  const jpegBytes = await encoded(
    { width: 16, height: 16, data: Buffer.alloc(16 * 16 * 4, 200) },
    'jpeg',
  );
  const cases = [
    ['a missing file', path.join(os.tmpdir(), 'plotsift-no-such-file.png'), /no such file/],
    ['bytes of no image format', Buffer.from('plain text, and so on'), /not an image in a format/],
    ['a truncated PNG', bytes.subarray(0, bytes.length - 30), /damaged PNG image/],
    ['a truncated JPEG', jpegBytes.subarray(0, jpegBytes.length - 40), /truncated|damaged JPEG/],
  ];
  for (const [label, source, message] of cases) {
    await t.test(label, async () => {
      await assert.rejects(
        digitize(source, barsCalibration),
        (e) => e.name === 'ImageError' && message.test(e.message) && !e.message.includes('\n'),
      );
    });
  }
});

test('digitize checks its options before it reads the file', async () => {
  const missing = path.join(os.tmpdir(), 'plotsift-no-such-file.png');
  await assert.rejects(digitize(missing, { ...barsCalibration, color: 'nope' }), {
    name: 'TypeError',
    message: /^color/,
  });
  await assert.rejects(digitize(missing, { ...barsCalibration, mode: 'bars' }), {
    name: 'TypeError',
    message: /^mode/,
  });
  await assert.rejects(
    digitize(missing, {
      ...barsCalibration,
      yAxis: [
        [5, 0],
        [5, 30],
      ],
    }),
    { name: 'RangeError', message: /^yAxis/ },
  );
  await assert.rejects(digitize(42, barsCalibration), { name: 'TypeError', message: /^source/ });
});

// Every function refuses options that are not an object the same way, before it looks
// at its other arguments.
test('null and non-object options are refused alike by every function', async (t) => {
  const { calibrate, readImage } = require('../..');
  const calls = {
    extract: (options) => extract({ xs: [1], ys: [1] }, options),
    pixelsOfColor: (options) => pixelsOfColor(fixture, options),
    calibrate: (options) => calibrate({ x: [1], y: [1] }, options),
    digitize: (options) => digitize(Buffer.alloc(0), options),
    readImage: (options) => readImage(Buffer.alloc(0), options),
  };
  for (const [name, call] of Object.entries(calls)) {
    for (const [label, options, got] of [
      ['null', null, 'null'],
      ['a number', 7, '7'],
      ['text', '#f00', '"#f00"'],
      ['an array', [], 'an array'],
    ]) {
      await t.test(`${name} with ${label}`, async () => {
        const check = (error) =>
          error instanceof TypeError &&
          error.option === 'options' &&
          error.message === `options must be an object; got ${got}`;
        try {
          await call(options);
        } catch (error) {
          assert.ok(check(error), error.message);
          return;
        }
        assert.fail('no error');
      });
    }
  }
});

test('option errors carry the option name and start with it', async (t) => {
  const cases = [
    ['color', { color: 'red', mode: 'histogram', tolerance: 0 }],
    ['tolerance', { color: '#f00', mode: 'histogram', tolerance: -1 }],
    ['region', { color: '#f00', mode: 'histogram', tolerance: 0, region: [0, 0, 1] }],
    ['mode', { color: '#f00', mode: 'bars', tolerance: 0 }],
    ['size', { color: '#f00', mode: 'histogram', tolerance: 0, size: 0 }],
    ['fraction', { color: '#f00', mode: 'histogram', tolerance: 0, fraction: 2 }],
    ['xAxis', { color: '#f00', mode: 'histogram', tolerance: 0, xAxis: [[1, 2]] }],
    ['yAxis', { color: '#f00', mode: 'histogram', tolerance: 0, yAxis: [[1, 2], ,] }], // eslint-disable-line no-sparse-arrays
    ['logX', { color: '#f00', mode: 'histogram', tolerance: 0, logX: 1 }],
    ['logY', { color: '#f00', mode: 'histogram', tolerance: 0, logY: 'yes' }],
    ['maxPixels', { color: '#f00', mode: 'histogram', tolerance: 0, maxPixels: -1 }],
    ['density', { color: '#f00', mode: 'histogram', tolerance: 0, density: 1e9 }],
    ['maxSelected', { color: '#f00', mode: 'histogram', tolerance: 0, maxSelected: 0 }],
  ];
  for (const [option, options] of cases) {
    await t.test(option, () =>
      assert.rejects(digitize(Buffer.alloc(0), options), (error) => {
        assert.strictEqual(error.option, option);
        assert.ok(error.message.startsWith(option), error.message);
        assert.ok(!error.message.startsWith('plotsift'), error.message);
        return true;
      }),
    );
  }
});

test('digitize warns when nothing is found, saying what to change', async () => {
  const bytes = await encoded(twoBars(), 'png');
  const found = await digitize(bytes, {
    ...barsCalibration,
    color: '#f00',
    tolerance: 0,
    mode: 'histogram',
  });
  assert.deepStrictEqual(found.warnings, []);
  const near = await digitize(bytes, { ...barsCalibration, color: '#fa0000', tolerance: 2 });
  assert.deepStrictEqual(near.warnings, [
    'no pixel matches the colour #fa0000 within tolerance 2; the nearest colours in the image are #ff0000 (distance 5, 15 pixels), #ffffff (distance 360.66, 51 pixels): use one of them as the colour or raise the tolerance',
  ]);
  // The colour model of the analysis chooses the pixels: there is no tolerance to raise.
  const automatic = await digitize(bytes, { color: '#00ff00' });
  assert.strictEqual(automatic.selected, 0);
  assert.deepStrictEqual(automatic.warnings, [
    'no pixel matches the colour #00ff00; the nearest colours in the image are #ffffff (distance 360.62, 51 pixels), #ff0000 (distance 360.62, 15 pixels): use one of them as the colour',
  ]);
  const thinned = await digitize(bytes, {
    color: '#f00',
    tolerance: 0,
    mode: 'curves-fission',
    fraction: 0.3,
  });
  assert.strictEqual(thinned.x.length, 0);
  assert.deepStrictEqual(thinned.warnings, [
    'the fraction 0.3 keeps no point of a curve: use 0.05 to keep every point, or 0.051 to 0.055 for every 2nd to 16th',
  ]);
});
