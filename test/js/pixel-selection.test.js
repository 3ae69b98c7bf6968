'use strict';

// The native pixel selection and colour count against the plain JavaScript rules they
// replace, on seeded random images, tolerances and regions; and the refusals of image
// data, regions and limits that the native scan must never see.
const test = require('node:test');
const assert = require('node:assert');
const { pixelsOfColor } = require('../..');
const {
  colorCounts,
  checkSelectionOptions,
  selectChecked,
  selectCheckedInBands,
} = require('../../lib/selection/pixels');

// The selection rule as the package had it in JavaScript: Euclidean RGB distance at
// most the tolerance, alpha 0 never matches, region corners included and clipped.
function referenceSelection(image, { color, tolerance = 0, region }) {
  const [r, g, b] = [1, 3, 5].map((at) => parseInt(color.slice(at, at + 2), 16));
  const [x0, y0, x1, y1] = region
    ? [
        Math.max(0, Math.ceil(region[0])),
        Math.max(0, Math.ceil(region[1])),
        Math.min(image.width - 1, Math.floor(region[2])),
        Math.min(image.height - 1, Math.floor(region[3])),
      ]
    : [0, 0, image.width - 1, image.height - 1];
  const limit = tolerance * tolerance;
  const xs = [];
  const ys = [];
  for (let y = y0; y <= y1; y++) {
    for (let x = x0, at = (y * image.width + x0) * 4; x <= x1; x++, at += 4) {
      if (image.data[at + 3] === 0) continue;
      const dr = image.data[at] - r;
      const dg = image.data[at + 1] - g;
      const db = image.data[at + 2] - b;
      if (dr * dr + dg * dg + db * db <= limit) {
        xs.push(x);
        ys.push(y);
      }
    }
  }
  return { xs, ys };
}

// The colour count as the package had it: a Map in first-appearance order, a stable sort.
function referenceCounts(image, top) {
  const seen = new Map();
  for (let y = 0; y < image.height; y++) {
    for (let x = 0; x < image.width; x++) {
      const at = (y * image.width + x) * 4;
      if (image.data[at + 3] === 0) continue;
      const key = (image.data[at] << 16) | (image.data[at + 1] << 8) | image.data[at + 2];
      const entry = seen.get(key);
      if (entry) entry.pixels++;
      else seen.set(key, { color: `#${key.toString(16).padStart(6, '0')}`, pixels: 1, x, y });
    }
  }
  return [...seen.values()].sort((a, b) => b.pixels - a.pixels).slice(0, top);
}

// xorshift32: the same images on every run.
function random(seed) {
  let state = seed >>> 0 || 1;
  return () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) / 2 ** 32;
  };
}

// Few distinct channel values, so that colours repeat and distances hit the tolerance
// exactly; some pixels fully transparent. With `runs`, most pixels repeat the one before,
// as a chart's background and bars do, so whole blocks of the native scan are one colour.
function randomImage(next, width, height, Kind = Uint8Array, runs = false) {
  const levels = [0, 3, 4, 10, 128, 200, 255];
  const level = () => levels[Math.floor(next() * levels.length)];
  const data = new Kind(width * height * 4);
  for (let at = 0; at < data.length; at += 4) {
    if (runs && at > 0 && next() < 0.97) {
      data.copyWithin(at, at - 4, at);
      continue;
    }
    data.set([level(), level(), level(), next() < 0.1 ? 0 : 255], at);
  }
  return { width, height, data };
}

function randomRegion(next, width, height) {
  if (next() < 0.25) return undefined;
  const a = [next() * (width + 6) - 3, next() * (width + 6) - 3].sort((p, q) => p - q);
  const b = [next() * (height + 6) - 3, next() * (height + 6) - 3].sort((p, q) => p - q);
  const whole = next() < 0.5;
  const v = (value) => (whole ? Math.round(value) : value);
  return [v(a[0]), v(b[0]), Math.max(v(a[0]), v(a[1])), Math.max(v(b[0]), v(b[1]))];
}

const seeds = [1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233];
const tolerances = [0, 1, 3, 3.0001, 4, Math.sqrt(18), 10, 127.5, 300, Infinity];

test('native selection selects exactly the pixels of the JavaScript rule', () => {
  for (const seed of seeds) {
    const next = random(seed);
    const runs = seed % 2 === 0;
    const width = 1 + Math.floor(next() * (runs ? 300 : 40));
    const height = 1 + Math.floor(next() * 30);
    const Kind = seed % 3 === 0 ? Uint8ClampedArray : seed % 3 === 1 ? Buffer : Uint8Array;
    const image = randomImage(next, width, height, Kind === Buffer ? Uint8Array : Kind, runs);
    if (Kind === Buffer) image.data = Buffer.from(image.data);
    for (let k = 0; k < 12; k++) {
      const at = Math.floor(next() * width * height) * 4;
      const color = `#${[0, 1, 2].map((c) => image.data[at + c].toString(16).padStart(2, '0')).join('')}`;
      const options = {
        color,
        tolerance: tolerances[Math.floor(next() * tolerances.length)],
        region: randomRegion(next, width, height),
      };
      const found = pixelsOfColor(image, options);
      const expected = referenceSelection(image, options);
      const input = `seed ${seed}, ${width} x ${height}, ${JSON.stringify(options)}`;
      assert.deepStrictEqual([...found.xs], expected.xs, input);
      assert.deepStrictEqual([...found.ys], expected.ys, input);
    }
  }
});

// An image large enough to be scanned in bands, with rows of few colours: the bands
// joined are the one scan, and the pixel limit holds over all bands together.
test('a large image scanned in bands selects the pixels of one scan', async () => {
  const next = random(7);
  const image = randomImage(next, 1500, 1100, Uint8Array, true);
  const cases = [
    { color: '#0a0a0a', tolerance: 10 },
    { color: '#ffffff', tolerance: 300, region: [3.5, 17, 1400, 1098.2] },
    { color: '#030303', tolerance: 130, region: [0, 500, 1499, 500] },
  ];
  for (const options of cases) {
    const selection = checkSelectionOptions(options);
    const expected = selectChecked(image, selection);
    const found = await selectCheckedInBands(image, selection);
    assert.ok(expected.xs.length > 0, JSON.stringify(options));
    assert.deepStrictEqual(found, expected, JSON.stringify(options));
    const limit = checkSelectionOptions({ ...options, maxSelected: expected.xs.length - 1 });
    await assert.rejects(selectCheckedInBands(image, limit), { option: 'maxSelected' });
    const exact = checkSelectionOptions({ ...options, maxSelected: expected.xs.length });
    assert.deepStrictEqual(await selectCheckedInBands(image, exact), expected);
  }
});

test('native colour count equals the JavaScript count, ties in first-appearance order', () => {
  for (const seed of seeds) {
    const next = random(seed);
    const runs = seed % 2 === 0;
    const image = randomImage(
      next,
      1 + Math.floor(next() * 60),
      1 + Math.floor(next() * 40),
      Uint8Array,
      runs,
    );
    for (const top of [1, 5, 1000]) {
      assert.deepStrictEqual(colorCounts(image, top), referenceCounts(image, top), `seed ${seed}`);
    }
  }
});

test('the nearest colours come first when a colour is given, then the most pixels', () => {
  const data = new Uint8Array([
    ...[10, 0, 0, 255],
    ...[0, 0, 0, 255],
    ...[0, 0, 0, 255],
    ...[0, 3, 0, 255],
    ...[3, 0, 0, 255],
    ...[3, 0, 0, 255],
  ]);
  const found = colorCounts({ width: 3, height: 2, data }, 3, { nearestTo: { r: 2, g: 0, b: 0 } });
  assert.deepStrictEqual(
    found.map((entry) => [entry.color, entry.pixels, entry.x, entry.y]),
    [
      ['#030000', 2, 1, 1],
      ['#000000', 2, 1, 0],
      ['#000300', 1, 0, 1],
    ],
  );
});

const picture = { width: 2, height: 2, data: new Uint8Array(16).fill(255) };

// [label, image, options, kind, message]
const refusals = [
  ...[Int8Array, Uint16Array, Float32Array, Float64Array, Array].map((Kind) => [
    `image data as ${Kind.name}`,
    { width: 2, height: 2, data: new Kind(16).fill(1) },
    { color: '#fff' },
    TypeError,
    /^image\.data must be a Uint8Array, Uint8ClampedArray or Buffer/,
  ]),
  // eslint-disable-next-line no-sparse-arrays -- a hole is the case
  ['a region with a hole', picture, { color: '#fff', region: [0, , 1, 1] }, TypeError, /^region/],
  ['a region with text', picture, { color: '#fff', region: [0, 0, '1', 1] }, TypeError, /^region/],
  ['a region with NaN', picture, { color: '#fff', region: [0, 0, NaN, 1] }, RangeError, /^region/],
  ['null options', picture, null, TypeError, /^options must be an object; got null/],
  ['options as text', picture, '#fff', TypeError, /^options must be an object/],
  ['a limit of 0.5', picture, { color: '#fff', maxSelected: 0.5 }, RangeError, /^maxSelected/],
  [
    'more matches than the limit',
    picture,
    { color: '#fff', maxSelected: 3 },
    RangeError,
    /^maxSelected is 3 pixels, and more pixels than that match the colour #ffffff within tolerance 0; lower the tolerance, give a region, or raise maxSelected$/,
  ],
];

test('pixelsOfColor refuses what it cannot scan, naming the option', async (t) => {
  for (const [label, image, options, kind, message] of refusals) {
    await t.test(label, () => {
      assert.throws(
        () => pixelsOfColor(image, options),
        (e) => e.constructor === kind && message.test(e.message),
      );
    });
  }
  await t.test('exactly as many matches as the limit', () => {
    assert.strictEqual(pixelsOfColor(picture, { color: '#fff', maxSelected: 4 }).xs.length, 4);
  });
});
