'use strict';

// Damage in a palette PNG that decoders paint over instead of refusing: a tRNS chunk
// with more entries than the palette, or a pixel whose index lies beyond the palette
// (drawn black). The chunks are walked once; the pixel indexes are read only when the
// palette is shorter than the bit depth can address, by inflating the image data and
// undoing each row's filter (Adam7 passes one by one).
// Out: null for a sound file (or one that is no palette PNG), else the reason in words.
// Cost: linear in the file; one byte a pixel of memory for the inflated data.
const zlib = require('node:zlib');

const signature = Buffer.from('\x89PNG\r\n\x1a\n', 'latin1');

function chunksOf(bytes) {
  const chunks = { idat: [] };
  for (let at = 8; at + 12 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IDAT') chunks.idat.push(data);
    else if (!chunks[type]) chunks[type] = data;
    at += 12 + length;
    if (type === 'IEND') break;
  }
  return chunks;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the filter of one row in place; bpp is 1 for every palette depth.
function unfilter(row, previous, type) {
  const up = (i) => (previous ? previous[i] : 0);
  for (let i = 0; i < row.length; i++) {
    const a = i > 0 ? row[i - 1] : 0;
    let predictor = 0;
    if (type === 1) predictor = a;
    else if (type === 2) predictor = up(i);
    else if (type === 3) predictor = (a + up(i)) >> 1;
    else if (type === 4) predictor = paeth(a, up(i), i > 0 ? up(i - 1) : 0);
    row[i] = (row[i] + predictor) & 255;
  }
}

// The largest index of width pixels of depth bits in a row.
function largestIndex(row, width, depth) {
  let largest = 0;
  if (depth === 8) {
    for (let x = 0; x < width; x++) if (row[x] > largest) largest = row[x];
    return largest;
  }
  const perByte = 8 / depth;
  const mask = (1 << depth) - 1;
  for (let x = 0; x < width; x++) {
    const shift = 8 - depth * ((x % perByte) + 1);
    largest = Math.max(largest, (row[(x / perByte) | 0] >> shift) & mask);
  }
  return largest;
}

// The Adam7 passes as [x0, y0, dx, dy], or the whole image for a plain one.
const adam7 = [
  [0, 0, 8, 8],
  [4, 0, 8, 8],
  [0, 4, 4, 8],
  [2, 0, 4, 4],
  [0, 2, 2, 4],
  [1, 0, 2, 2],
  [0, 1, 1, 2],
];

function largestInData(data, width, height, depth, interlaced) {
  const passes = interlaced ? adam7 : [[0, 0, 1, 1]];
  let at = 0;
  let largest = 0;
  for (const [x0, y0, dx, dy] of passes) {
    const passWidth = Math.ceil((width - x0) / dx);
    const passHeight = Math.ceil((height - y0) / dy);
    if (passWidth <= 0 || passHeight <= 0) continue;
    const rowBytes = Math.ceil((passWidth * depth) / 8);
    let previous = null;
    for (let y = 0; y < passHeight && at + 1 + rowBytes <= data.length; y++) {
      const row = data.subarray(at + 1, at + 1 + rowBytes);
      unfilter(row, previous, data[at]);
      largest = Math.max(largest, largestIndex(row, passWidth, depth));
      previous = row;
      at += 1 + rowBytes;
    }
  }
  return largest;
}

function paletteDamage(bytes) {
  if (bytes.length < 33 || !bytes.subarray(0, 8).equals(signature)) return null;
  const chunks = chunksOf(bytes);
  const header = chunks.IHDR;
  if (!header || header.length < 13 || header[9] !== 3 || !chunks.PLTE) return null;
  const entries = Math.floor(chunks.PLTE.length / 3);
  if (chunks.tRNS && chunks.tRNS.length > entries) {
    return `its transparency chunk has ${chunks.tRNS.length} entries for a palette of ${entries}`;
  }
  const depth = header[8];
  if (entries >= 1 << depth) return null;
  let data;
  try {
    data = zlib.inflateSync(Buffer.concat(chunks.idat));
  } catch {
    // A stream that does not inflate is the decoder's to report.
    return null;
  }
  const [width, height] = [header.readUInt32BE(0), header.readUInt32BE(4)];
  const largest = largestInData(data, width, height, depth, header[12] === 1);
  if (largest < entries) return null;
  return `a pixel has the palette index ${largest}, beyond its ${entries} colours`;
}

module.exports = { paletteDamage };
