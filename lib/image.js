'use strict';

// Decodes PNG and JPEG files (told apart by their first bytes, not their names) into
// RGBA: { width, height, data, type }. Every failure, from a missing file to a
// truncated stream, is an ImageError with one line of text naming the file.
const fs = require('node:fs');
const { PNG } = require('pngjs');
const jpeg = require('jpeg-js');

class ImageError extends Error {
  constructor(message) {
    super(message);
    this.name = 'ImageError';
  }
}

const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const jpegSignature = Buffer.from([0xff, 0xd8, 0xff]);

function imageType(bytes) {
  if (bytes.subarray(0, 8).equals(pngSignature)) return 'png';
  if (bytes.subarray(0, 3).equals(jpegSignature)) return 'jpeg';
  return null;
}

function oneLine(error) {
  return String(error && error.message ? error.message : error).split('\n')[0];
}

// The PNG decoder's word for a file cut short is about its streams, not the file.
function decoderReason(error) {
  const line = oneLine(error);
  return /on finished stream/.test(line) ? 'the file ends too early' : line;
}

// A JPEG stream ends with the EOI marker; a cut-off file may still decode to a grey
// picture, so the end is checked as well.
function decodeJpeg(bytes) {
  const end = bytes.length;
  if (end < 4 || bytes[end - 2] !== 0xff || bytes[end - 1] !== 0xd9) {
    throw new Error('the JPEG stream is truncated (no end marker)');
  }
  const { width, height, data } = jpeg.decode(bytes, { useTArray: true, formatAsRGBA: true });
  return { width, height, data };
}

function decodeImage(input, label = 'image') {
  const bytes = Buffer.isBuffer(input)
    ? input
    : Buffer.from(input.buffer, input.byteOffset, input.byteLength);
  const type = imageType(bytes);
  if (!type) throw new ImageError(`${label}: not a PNG or JPEG image`);
  try {
    const { width, height, data } = type === 'png' ? PNG.sync.read(bytes) : decodeJpeg(bytes);
    return { width, height, data, type };
  } catch (error) {
    throw new ImageError(`${label}: damaged ${type.toUpperCase()} image (${decoderReason(error)})`);
  }
}

const readErrors = {
  ENOENT: 'no such file',
  EACCES: 'permission denied',
  EISDIR: 'is a directory, not an image',
};

function readImageBytes(file) {
  try {
    return fs.readFileSync(file);
  } catch (error) {
    throw new ImageError(
      `${file}: cannot read the file (${readErrors[error.code] || oneLine(error)})`,
    );
  }
}

module.exports = { ImageError, decodeImage, readImageBytes, imageType };
