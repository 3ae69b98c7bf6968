'use strict';

// Decodes a chart image (PNG, JPEG, WebP, GIF, TIFF, AVIF or SVG, told apart by their
// bytes, not their names) into 8-bit sRGB RGBA through libvips: { width, height, data,
// format }, rows top to bottom, the EXIF orientation applied, the first frame of an
// animation. The header is read first, so an image that declares more pixels than
// maxPixels is refused before any pixel is decoded. Only regular files are read, and
// only up to a size that such an image can need. Every failure, from a missing file to
// a truncated stream, is an ImageError of one line naming the file.
const fs = require('node:fs');
const { constants: bufferLimits } = require('node:buffer');
const sharp = require('sharp');
const {
  describe,
  optionError,
  checkOptionsObject,
  checkNumber,
  checkLimit,
  checkKnownKeys,
} = require('../options');
const { displayName } = require('../file-name');
const { ImageError, codes, codedError } = require('../errors');
const { svgBudget, svgDensity, largestDensity } = require('./svg-budget');
const { paletteDamage } = require('./png-palette');

// Each file is decoded once: libvips' cache of operations would only hold memory. The
// number of libvips threads a decode is left to sharp (one on glibc Linux): the
// command decodes several images at once on worker threads.
sharp.cache(false);

const defaultMaxPixels = 100e6;
// A side past this costs the decoder more than its pixels: its buffers grow with the
// width (about 45 bytes a pixel of one row) and its time with the rows (about 1 us
// each), so 100 million pixels in one row or one column take gigabytes or minutes.
// JPEG and WebP stop at 65535 and 16383 pixels.
const largestSide = 100000;
// An image within the pixel limit takes at most 8 bytes a pixel (16-bit RGBA, stored
// plain); the margin is for metadata such as colour profiles and thumbnails.
const bytesPerPixel = 8;
const metadataMargin = 64 * 1024 * 1024;

const formatNames = {
  png: 'PNG',
  jpeg: 'JPEG',
  webp: 'WebP',
  gif: 'GIF',
  tiff: 'TIFF',
  avif: 'AVIF',
  svg: 'SVG',
};
const formats = Object.freeze(Object.keys(formatNames));
const formatList = Object.values(formatNames).join(', ');

// An ImageError naming the file (or "image" for bytes in memory); `option` names the
// option whose limit refused the image (maxPixels), so that a command can name its flag.
function imageError(file, reason, code, option) {
  const name = file === undefined ? 'image' : displayName(file);
  return new ImageError(`${name}: ${reason}`, { file, reason, code, option });
}

function checkDensity(density) {
  if (density === undefined) return null;
  checkNumber('density', density);
  if (!(density >= 1 && density <= largestDensity)) {
    throw optionError(
      RangeError,
      'density',
      `must be between 1 and ${largestDensity} dots per inch; got ${density}`,
    );
  }
  return density;
}

// The decoding options checked once: { maxPixels, density } (density null: automatic).
function checkImageOptions(options) {
  const { maxPixels, density } = checkOptionsObject(options);
  return {
    maxPixels: checkLimit('maxPixels', maxPixels, defaultMaxPixels, 'pixels'),
    density: checkDensity(density),
  };
}

// A source as { file } (a path as text or as the bytes of a non-UTF-8 name) or
// { bytes } (the bytes of an image file).
function checkSource(source) {
  if (typeof source === 'string') return { file: source };
  if (source instanceof Uint8Array) return { bytes: source };
  const path = source !== null && typeof source === 'object' ? source.path : undefined;
  if (typeof path === 'string') return { file: path };
  if (path instanceof Uint8Array) return { file: Buffer.from(path) };
  throw codedError(
    TypeError,
    codes.ARGUMENT,
    `source must be a file path, { path } or a Buffer of image bytes; got ${describe(source)}`,
  );
}

const statKinds = [
  ['isDirectory', 'a directory'],
  ['isFIFO', 'a pipe'],
  ['isCharacterDevice', 'a device'],
  ['isBlockDevice', 'a device'],
  ['isSocket', 'a socket'],
];

function fileKind(stat) {
  return statKinds.find(([is]) => stat[is]())?.[1] ?? 'not a plain file';
}

const readErrors = {
  ENOENT: 'no such file',
  ENOTDIR: 'no such file',
  EACCES: 'permission denied',
  EPERM: 'permission denied',
  EISDIR: 'is a directory, not an image',
  ENXIO: 'is not a regular file (a socket or a device)',
  ELOOP: 'too many symbolic links',
  ENAMETOOLONG: 'the name is too long',
};

function largestFile(maxPixels) {
  return Math.min(maxPixels * bytesPerPixel + metadataMargin, bufferLimits.MAX_LENGTH);
}

function sizeText(bytes) {
  return bytes >= 1e6 ? `${(bytes / 1e6).toFixed(1)} MB` : `${bytes} bytes`;
}

// Opened without blocking (a pipe would wait for a writer), then checked on the open
// descriptor, so the file read is the file checked.
async function readFileBytes(file, maxPixels) {
  let handle;
  try {
    handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
    const stat = await handle.stat();
    if (!stat.isFile())
      throw imageError(file, `is ${fileKind(stat)}, not an image file`, codes.IMAGE_READ);
    const limit = largestFile(maxPixels);
    if (stat.size > limit) {
      throw imageError(
        file,
        `the file is ${sizeText(stat.size)}, more than an image of at most ${maxPixels} pixels can take (${sizeText(limit)}); raise maxPixels to read it`,
        codes.IMAGE_TOO_LARGE,
        'maxPixels',
      );
    }
    return await readWhole(handle, stat.size);
  } catch (error) {
    if (error instanceof ImageError) throw error;
    const reason = readErrors[error.code] || oneLine(error);
    throw imageError(file, `cannot read the file (${reason})`, codes.IMAGE_READ);
  } finally {
    await handle?.close();
  }
}

// The size read before; a file that shrinks meanwhile gives what is left.
async function readWhole(handle, size) {
  const bytes = Buffer.allocUnsafe(size);
  let filled = 0;
  while (filled < size) {
    const { bytesRead } = await handle.read(bytes, filled, size - filled, filled);
    if (bytesRead === 0) break;
    filled += bytesRead;
  }
  return bytes.subarray(0, filled);
}

function oneLine(error) {
  return String(error && error.message ? error.message : error).split('\n')[0];
}

// What libvips says, in the words of the file: the first line only, without the
// loader's name; and the code of that failure.
const notReadable = (f) => (f === 'image' ? codes.IMAGE_FORMAT : codes.IMAGE_DAMAGED);
const decoderReasons = [
  [/Input (buffer|Buffer) is empty/, () => 'the file is empty'],
  [
    /exceeds pixel limit/,
    () => 'the image holds more pixels than its header declares',
    () => codes.IMAGE_TOO_LARGE,
  ],
  // A file whose first bytes are those of a known format is a damaged one of them.
  [
    /unsupported image format/,
    (f) =>
      f === 'image'
        ? `not an image in a format plotsift reads (${formatList})`
        : `damaged ${f} image (its header cannot be read)`,
    notReadable,
  ],
  [
    /Unsupported JPEG data precision 12/,
    () =>
      'a 12-bit JPEG, which the decoder cannot read; convert it to an 8-bit JPEG or a PNG first',
    () => codes.IMAGE_FORMAT,
  ],
  [
    /premature end|[Tt]runcated|unexpected end|[Nn]ot enough data/,
    (f) => `damaged ${f} image (the file ends too early)`,
  ],
  [/corrupt header/, (f) => `damaged ${f} image (its header cannot be read)`],
  [/failOn/, (f) => `damaged ${f} image (the decoder reports an error in its data)`],
  [
    /read error|[Cc]orrupt|[Ii]nvalid|[Bb]ogus|bad /,
    (f) => `damaged ${f} image (its pixel data cannot be decoded)`,
  ],
];

// An ImageError for what the decoder said about the file.
function decoderError(label, error, formatName) {
  const line = oneLine(error);
  const known = decoderReasons.find(([pattern]) => pattern.test(line));
  if (!known) {
    const reason = `cannot decode the ${formatName} image (${line.replace(/^\w+: /, '')})`;
    return imageError(label, reason, codes.IMAGE_DAMAGED);
  }
  const [, reason, code = () => codes.IMAGE_DAMAGED] = known;
  return imageError(label, reason(formatName), code(formatName));
}

function formatOf(header) {
  if (header.format === 'heif') return header.compression === 'av1' ? 'avif' : null;
  return formats.includes(header.format) ? header.format : null;
}

// The format the first bytes announce, only to name it in a message about a file that
// libvips could not read.
const signatures = [
  ['PNG', /^\x89PNG/],
  ['JPEG', /^\xff\xd8\xff/],
  ['GIF', /^GIF8/],
  ['WebP', /^RIFF[^]{4}WEBP/],
  ['TIFF', /^(II\*\0|MM\0\*)/],
  ['AVIF', /^[^]{4}ftypavi[fs]/],
  ['SVG', /^\s*</],
];

function announcedFormat(bytes) {
  const start = Buffer.from(bytes.buffer, bytes.byteOffset, Math.min(bytes.length, 16));
  const text = start.toString('latin1');
  return signatures.find(([, pattern]) => pattern.test(text))?.[0] ?? 'image';
}

function decoder(bytes, density, limitInputPixels) {
  const options = { failOn: 'warning', autoOrient: true, sequentialRead: true, pages: 1 };
  return sharp(bytes, { ...options, density, limitInputPixels });
}

// The header only: its size does not depend on the decoding options.
function readMetadata(bytes, density) {
  return sharp(bytes, { density, limitInputPixels: false }).metadata();
}

// Reads the header: the format, the density to draw it at and the size it declares.
async function readHeader(bytes, label, density) {
  try {
    const header = await readMetadata(bytes, undefined);
    const format = formatOf(header);
    if (format === null) return { format };
    if (format !== 'svg') return { format, header };
    const drawnAt = svgDensity(header.width, density);
    return { format, header: await readMetadata(bytes, drawnAt), density: drawnAt };
  } catch (error) {
    throw decoderError(label, error, announcedFormat(bytes));
  }
}

// The pixels a picture embedded in an SVG declares; 0 for one the renderer cannot read
// either (it leaves it out).
async function embeddedPixels(bytes) {
  try {
    const { width, height, pages = 1 } = await readMetadata(bytes, undefined);
    return width * height * Math.max(1, pages);
  } catch {
    return 0;
  }
}

// What a file asks of the decoder beyond its declared size: an SVG's own content, the
// damage a palette PNG hides. Checked before anything is drawn.
async function checkContent(bytes, label, { maxPixels, density }) {
  const announced = announcedFormat(bytes);
  if (announced === 'SVG') {
    const over = await svgBudget(bytes, { maxPixels, density }, embeddedPixels);
    if (over) throw imageError(label, over, codes.IMAGE_TOO_LARGE, 'maxPixels');
  }
  if (announced === 'PNG') {
    const damage = paletteDamage(bytes);
    if (damage) throw imageError(label, `damaged PNG image (${damage})`, codes.IMAGE_DAMAGED);
  }
}

function checkSides(label, { width, height }, maxPixels) {
  if (maxPixels === Infinity || Math.max(width, height) <= largestSide) return;
  throw imageError(
    label,
    `the image declares ${width} x ${height} pixels, a side longer than the ${largestSide} pixels plotsift decodes`,
    codes.IMAGE_TOO_LARGE,
  );
}

function checkPixelCount(label, { width, height }, maxPixels) {
  if (width * height <= maxPixels) return;
  const megapixels = ((width * height) / 1e6).toPrecision(3);
  throw imageError(
    label,
    `the image declares ${width} x ${height} pixels (${megapixels} megapixels), more than the limit of ${maxPixels} pixels; raise maxPixels to read it`,
    codes.IMAGE_TOO_LARGE,
    'maxPixels',
  );
}

// libvips' own pixel limit is the second guard, should a header understate the size.
function pixelLimit(maxPixels) {
  return maxPixels === Infinity ? false : maxPixels;
}

async function decodeBytes(bytes, label, { maxPixels, density }) {
  await checkContent(bytes, label, { maxPixels, density });
  const { format, header, density: drawnAt } = await readHeader(bytes, label, density);
  if (format === null) {
    throw imageError(
      label,
      `not an image in a format plotsift reads (${formatList})`,
      codes.IMAGE_FORMAT,
    );
  }
  checkPixelCount(label, header, maxPixels);
  checkSides(label, header, maxPixels);
  try {
    const { data, info } = await decoder(bytes, drawnAt, pixelLimit(maxPixels))
      .toColourspace('srgb')
      .ensureAlpha()
      .raw({ depth: 'uchar' })
      .toBuffer({ resolveWithObject: true });
    return { width: info.width, height: info.height, data, format };
  } catch (error) {
    throw decoderError(label, error, formatNames[format]);
  }
}

// The decoding of readImage with its options checked; a source as checkSource gives it.
async function readChecked(source, checked) {
  if (source.bytes) return decodeBytes(source.bytes, undefined, checked);
  const bytes = await readFileBytes(source.file, checked.maxPixels);
  return decodeBytes(bytes, source.file, checked);
}

// Bytes held in memory under a name of the caller's (an upload, standard input).
async function decodeImage(bytes, name, options) {
  return decodeBytes(bytes, name, checkImageOptions(options));
}

// The options readImage takes; any other key is refused with the nearest of these.
const imageKeys = ['maxPixels', 'density'];

async function readImage(source, options) {
  const checked = checkImageOptions(checkKnownKeys(checkOptionsObject(options), imageKeys));
  return readChecked(checkSource(source), checked);
}

// The bytes of an image as a web page can show them, to embed in an overlay: as they are,
// or re-encoded as PNG for a format that browsers do not show (TIFF).
const shownAsTheyAre = new Set(['png', 'jpeg', 'webp', 'gif', 'avif', 'svg']);

async function viewableImage(bytes, format) {
  if (shownAsTheyAre.has(format)) return { bytes, format };
  const png = await decoder(bytes, undefined, false).png().toBuffer();
  return { bytes: png, format: 'png' };
}

module.exports = {
  ImageError,
  formats,
  readImage,
  viewableImage,
  decodeImage,
  readChecked,
  checkImageOptions,
  checkSource,
  displayName,
};
