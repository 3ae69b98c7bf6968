'use strict';

// Writes the table of image kinds that readImage decodes: one small file of each kind,
// all showing the same picture (four coloured quadrants, so that a wrong orientation,
// channel order or bit depth shows), the damaged files it must refuse, and the files
// that declare more pixels than the limit; then kinds.json, what each must decode to.
// Run: node samples/formats/make-formats.js (needs jpegtran, from Debian's
// libjpeg-turbo-progs, for the arithmetic-coded JPEG).
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const sharp = require('sharp');

const dir = __dirname;
const width = 64;
const height = 32;
// Top-left, top-right, bottom-left, bottom-right.
const colors = [
  [214, 39, 40],
  [31, 119, 180],
  [44, 160, 44],
  [255, 255, 255],
];
const greys = [0, 85, 170, 255];

function quadrant(x, y) {
  return (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
}

function picture(channels, valueOf) {
  const data = Buffer.alloc(width * height * channels);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) data.set(valueOf(x, y), (y * width + x) * channels);
  }
  return sharp(data, { raw: { width, height, channels } });
}

const rgb = () => picture(3, (x, y) => colors[quadrant(x, y)]);
const grey = () => picture(1, (x, y) => [greys[quadrant(x, y)]]);
// The bottom-right quadrant fully transparent, one pixel of the top-left half so.
const rgba = () =>
  picture(4, (x, y) => [
    ...colors[quadrant(x, y)],
    quadrant(x, y) === 3 ? 0 : x === 5 && y === 5 ? 128 : 255,
  ]);

// Two frames; only the first is the picture.
function animated() {
  const frames = Buffer.alloc(width * height * 2 * 3, 0);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) frames.set(colors[quadrant(x, y)], (y * width + x) * 3);
  }
  return sharp(frames, { raw: { width, height: height * 2, channels: 3, pageHeight: height } });
}

const svg = Buffer.from(
  `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">${colors
    .map(
      (c, q) =>
        `<rect x="${(q % 2) * (width / 2)}" y="${Math.floor(q / 2) * (height / 2)}" width="${width / 2}" height="${height / 2}" fill="rgb(${c.join(',')})"/>`,
    )
    .join('')}</svg>\n`,
);

// [file, bytes, expectation]: expectation { format, width, height, picture: 'rgb' |
// 'grey' | 'rgba', tolerance (largest channel difference), margin (pixels next to a
// quadrant border left unchecked, for lossy formats), options (of readImage) }.
async function kinds() {
  const exact = (format, pictureKind = 'rgb') => ({
    format,
    width,
    height,
    picture: pictureKind,
    tolerance: 0,
    margin: 0,
  });
  const lossy = (format, tolerance, pictureKind = 'rgb') => ({
    ...exact(format, pictureKind),
    tolerance,
    margin: 4,
  });
  const jpegBaseline = await rgb().jpeg({ quality: 95, chromaSubsampling: '4:4:4' }).toBuffer();
  return [
    ['png-8bit-rgb.png', await rgb().png().toBuffer(), exact('png')],
    ['png-8bit-rgba.png', await rgba().png().toBuffer(), exact('png', 'rgba')],
    [
      'png-16bit-rgb.png',
      await rgb().toColourspace('rgb16').png().toBuffer(),
      exact('png'),
      { depth: 'ushort' },
    ],
    ['png-8bit-grey.png', await grey().png().toBuffer(), exact('png', 'grey')],
    [
      'png-16bit-grey.png',
      await grey().toColourspace('grey16').png().toBuffer(),
      exact('png', 'grey'),
      { depth: 'ushort' },
    ],
    [
      'png-palette.png',
      await rgb().png({ palette: true, colours: 4, dither: 0 }).toBuffer(),
      exact('png'),
      { isPalette: true },
    ],
    [
      'png-interlaced.png',
      await rgb().png({ progressive: true }).toBuffer(),
      exact('png'),
      { isProgressive: true },
    ],
    ['jpeg-baseline.jpg', jpegBaseline, lossy('jpeg', 8)],
    [
      'jpeg-progressive.jpg',
      await rgb().jpeg({ quality: 95, progressive: true, chromaSubsampling: '4:4:4' }).toBuffer(),
      lossy('jpeg', 8),
      { isProgressive: true },
    ],
    ['jpeg-arithmetic.jpg', arithmetic(jpegBaseline), lossy('jpeg', 8)],
    ['jpeg-grey.jpg', await grey().jpeg({ quality: 95 }).toBuffer(), lossy('jpeg', 8, 'grey')],
    // Made from RGB through the default press profile, which moves the saturated
    // quadrant colours by up to 29 levels; an inverted or reordered ink would be far off.
    [
      'jpeg-cmyk.jpg',
      await rgb().toColourspace('cmyk').jpeg({ quality: 95 }).toBuffer(),
      lossy('jpeg', 32),
      { space: 'cmyk' },
    ],
    // Stored turned a quarter left, with the EXIF orientation 6 that turns it back.
    [
      'jpeg-exif-orientation-6.jpg',
      await sharp(await rgb().png().toBuffer())
        .rotate(270)
        .withMetadata({ orientation: 6 })
        .jpeg({ quality: 95, chromaSubsampling: '4:4:4' })
        .toBuffer(),
      lossy('jpeg', 8),
      { orientation: 6 },
    ],
    ['webp-lossless.webp', await rgb().webp({ lossless: true }).toBuffer(), exact('webp')],
    ['webp-alpha.webp', await rgba().webp({ lossless: true }).toBuffer(), exact('webp', 'rgba')],
    [
      'gif-animated.gif',
      await animated().gif({ dither: 0 }).toBuffer(),
      exact('gif'),
      { pages: 2 },
    ],
    ['tiff-lzw.tif', await rgb().tiff({ compression: 'lzw' }).toBuffer(), exact('tiff')],
    ['avif-lossless.avif', await rgb().avif({ lossless: true }).toBuffer(), exact('avif')],
    ['svg.svg', svg, { ...exact('svg'), width: 1000, height: 500, margin: 2 }],
    ['svg.svg', svg, { ...exact('svg'), options: { density: 72 } }],
  ];
}

// The same JPEG with its entropy coding changed to arithmetic, pixels unchanged.
function arithmetic(jpeg) {
  const input = path.join(dir, 'baseline.tmp.jpg');
  fs.writeFileSync(input, jpeg);
  try {
    return execFileSync('jpegtran', ['-arithmetic', input]);
  } finally {
    fs.unlinkSync(input);
  }
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(body));
  return Buffer.concat([length, body, crc]);
}

function header(w, h, depth = 8, colorType = 2) {
  const fields = Buffer.alloc(13);
  fields.writeUInt32BE(w, 0);
  fields.writeUInt32BE(h, 4);
  fields[8] = depth;
  fields[9] = colorType;
  return chunk('IHDR', fields);
}

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const png = (...chunks) => Buffer.concat([signature, ...chunks]);
const end = chunk('IEND', Buffer.alloc(0));

// Rows of 8 grey pixels, each row led by its filter byte 0.
function greyRows(w, h, bytesPerRow = w) {
  return Buffer.alloc((bytesPerRow + 1) * h, 0);
}

async function refusals() {
  const rows = greyRows(8, 8);
  const data = chunk('IDAT', zlib.deflateSync(rows));
  const good = await rgb().png().toBuffer();
  const jpeg = await rgb().jpeg({ quality: 90 }).toBuffer();
  // A 12-bit frame: the baseline header with its precision byte set to 12.
  const twelveBit = Buffer.from(jpeg);
  const frame = twelveBit.indexOf(Buffer.from([0xff, 0xc0]));
  twelveBit[frame + 1] = 0xc1;
  twelveBit[frame + 4] = 12;
  // 20000 x 20000 one-bit pixels: 50 MB of zero rows that deflate to about 48 KB.
  const side = 20000;
  const bomb = zlib.deflateSync(greyRows(side, side, side / 8), { level: 9 });
  // [file, bytes, message pattern]
  return [
    ['png-bad-bit-depth.png', png(header(8, 8, 3, 0), data, end), 'damaged PNG image'],
    [
      'png-short-data.png',
      png(header(8, 8, 8, 0), chunk('IDAT', zlib.deflateSync(rows.subarray(0, 36))), end),
      'damaged PNG image',
    ],
    [
      'png-not-zlib.png',
      png(header(8, 8, 8, 0), chunk('IDAT', Buffer.from('not a zlib stream')), end),
      'damaged PNG image',
    ],
    [
      'png-empty-data.png',
      png(header(8, 8, 8, 0), chunk('IDAT', Buffer.alloc(0)), end),
      'damaged PNG image',
    ],
    ['png-no-data.png', png(header(8, 8, 8, 0), end), 'damaged PNG image'],
    [
      'png-two-headers.png',
      png(header(8, 8, 8, 0), header(8, 8, 8, 0), data, end),
      'damaged PNG image',
    ],
    ['png-truncated.png', good.subarray(0, good.length - 40), 'damaged PNG image'],
    ['jpeg-truncated.jpg', jpeg.subarray(0, Math.floor(jpeg.length * 0.8)), 'damaged JPEG image'],
    ['jpeg-12bit.jpg', twelveBit, 'a 12-bit JPEG, which the decoder cannot read'],
    ...(await cutInHalf()),
    ['empty.png', Buffer.alloc(0), 'the file is empty'],
    ['text.png', Buffer.from('not an image at all\n'), 'not an image in a format plotsift reads'],
    [
      'png-declares-20000x20000.png',
      png(header(side, side, 1, 0), chunk('IDAT', bomb.subarray(0, 64)), end),
      'the image declares 20000 x 20000 pixels',
    ],
    [
      'png-complete-20000x20000.png',
      png(header(side, side, 1, 0), chunk('IDAT', bomb), end),
      'the image declares 20000 x 20000 pixels',
    ],
  ];
}

// The first half of a file of each other format.
async function cutInHalf() {
  const files = [
    ['webp', 'WebP', await rgb().webp({ lossless: true }).toBuffer()],
    ['tif', 'TIFF', await rgb().tiff({ compression: 'lzw' }).toBuffer()],
    ['avif', 'AVIF', await rgb().avif({ lossless: true }).toBuffer()],
    ['svg', 'SVG', svg],
  ];
  return files.map(([extension, name, bytes]) => [
    `${extension}-truncated.${extension}`,
    bytes.subarray(0, Math.floor(bytes.length / 2)),
    `damaged ${name} image`,
  ]);
}

// Stops when a kind is not what its name says, so the table never tests the wrong file.
async function checkKind(file, bytes, facts) {
  const metadata = await sharp(bytes, { pages: -1 }).metadata();
  for (const [key, value] of Object.entries(facts || {})) {
    if (metadata[key] !== value) {
      throw new Error(`${file}: ${key} is ${metadata[key]}, not ${value}`);
    }
  }
}

async function main() {
  const table = { picture: { width, height, colors, greys }, kinds: [], refusals: [] };
  for (const [file, bytes, expected, facts] of await kinds()) {
    await checkKind(file, bytes, facts);
    fs.writeFileSync(path.join(dir, file), bytes);
    table.kinds.push({ file, ...expected });
  }
  for (const [file, bytes, message] of await refusals()) {
    fs.writeFileSync(path.join(dir, file), bytes);
    table.refusals.push({ file, message });
  }
  fs.writeFileSync(path.join(dir, 'kinds.json'), `${JSON.stringify(table, null, 2)}\n`);
}

main();
