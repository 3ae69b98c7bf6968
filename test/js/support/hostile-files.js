'use strict';

// Small files that ask a decoder for far more than their size: PNGs of extreme
// aspect ratio, a GIF frame far larger than its screen, SVGs with a million elements
// or an embedded picture of 900 megapixels, and damaged PNGs that still look whole.
// Each is a few kilobytes to a few hundred, written on the fly from these rules.
const zlib = require('node:zlib');

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// Rows of zero bytes, deflated a block at a time so the raw rows never sit in memory.
async function zeroRows(rowBytes, height) {
  const row = Buffer.alloc(rowBytes + 1);
  const rowsPerBlock = Math.max(1, Math.floor((1 << 22) / row.length));
  const block = Buffer.concat(Array.from({ length: Math.min(rowsPerBlock, height) }, () => row));
  const deflate = zlib.createDeflate({ level: 9 });
  const parts = [];
  deflate.on('data', (part) => parts.push(part));
  const ended = new Promise((resolve, reject) => deflate.on('end', resolve).on('error', reject));
  for (let left = height; left > 0; left -= rowsPerBlock) {
    const rows = Math.min(left, rowsPerBlock);
    if (!deflate.write(block.subarray(0, rows * row.length))) {
      await new Promise((resolve) => deflate.once('drain', resolve));
    }
  }
  deflate.end();
  await ended;
  return Buffer.concat(parts);
}

// colorType 0 grey, 3 palette; depth in bits.
async function png(width, height, { colorType = 0, depth = 8, palette, transparency, data } = {}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = depth;
  header[9] = colorType;
  const rowBytes = Math.ceil((width * depth) / 8);
  const chunks = [chunk('IHDR', header)];
  if (palette) chunks.push(chunk('PLTE', Buffer.from(palette)));
  if (transparency) chunks.push(chunk('tRNS', Buffer.from(transparency)));
  chunks.push(chunk('IDAT', data ? zlib.deflateSync(data) : await zeroRows(rowBytes, height)));
  chunks.push(chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat([Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'), ...chunks]);
}

// A 4 x 4 palette PNG whose rows (filter byte, then indexes) are given.
function palettePng(indexes, { entries = 2, transparency } = {}) {
  const palette = Array.from({ length: entries * 3 }, (_, k) => (k % 3 === 0 ? 255 : 0));
  const rows = Buffer.from(indexes.flatMap((row) => [0, ...row]));
  return png(4, indexes.length, { colorType: 3, palette, transparency, data: rows });
}

// LZW codes of `count` pixels of colour index 0. After a clear each code names the
// entry the decoder is about to make (the last run and one pixel more), so code
// 258 + k covers k + 2 pixels and a table of 4096 entries covers 7.4 million pixels.
function constantLzw(count) {
  const minimum = 8;
  const clear = 1 << minimum;
  const codes = [];
  let left = count;
  while (left > 0) {
    codes.push(clear, 0);
    left -= 1;
    let next = clear + 2;
    let length = 1;
    while (left > length && next < 4094) {
      codes.push(next++);
      length += 1;
      left -= length;
    }
    // What is left fits an entry already made: code 0 for one pixel, 258 + k for k + 2.
    if (left > 0 && left <= length) {
      codes.push(left === 1 ? 0 : clear + left);
      left = 0;
    }
  }
  codes.push(clear + 1);
  return packCodes(codes, minimum);
}

// Packs codes least significant bit first, the width growing as the decoder's table does.
function packCodes(codes, minimum) {
  const clear = 1 << minimum;
  const bytes = [];
  let bits = 0;
  let held = 0;
  let width = minimum + 1;
  let next = clear + 2;
  let previous = null;
  for (const code of codes) {
    held |= code << bits;
    bits += width;
    while (bits >= 8) {
      bytes.push(held & 255);
      held >>>= 8;
      bits -= 8;
    }
    if (code === clear) {
      width = minimum + 1;
      next = clear + 2;
      previous = null;
      continue;
    }
    if (previous !== null && next < 4096) {
      next++;
      if (next === 1 << width && width < 12) width++;
    }
    previous = code;
  }
  if (bits > 0) bytes.push(held & 255);
  return Buffer.from(bytes);
}

function subBlocks(data) {
  const parts = [];
  for (let k = 0; k < data.length; k += 255) {
    const part = data.subarray(k, k + 255);
    parts.push(Buffer.from([part.length]), part);
  }
  parts.push(Buffer.from([0]));
  return Buffer.concat(parts);
}

// A GIF whose logical screen is screen x screen and whose one frame is frame x frame
// pixels of one colour (#ff0000 on a palette of 256).
function gif(screen, frame) {
  const word = (n) => [n & 255, n >> 8];
  const palette = Buffer.alloc(256 * 3);
  palette[0] = 255;
  const head = Buffer.from([
    ...Buffer.from('GIF89a', 'latin1'),
    ...word(screen),
    ...word(screen),
    0xf7,
    0,
    0,
  ]);
  const descriptor = Buffer.from([0x2c, 0, 0, 0, 0, ...word(frame), ...word(frame), 0, 8]);
  const pixels = subBlocks(constantLzw(frame * frame));
  return Buffer.concat([head, palette, descriptor, pixels, Buffer.from([0x3b])]);
}

const svgHead = (width, height) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">`;

function svgRects(count) {
  const rect = '<rect width="1" height="1"/>';
  return Buffer.from(`${svgHead(100, 100)}${rect.repeat(count)}</svg>`);
}

function svgText(characters) {
  return Buffer.from(`${svgHead(100, 100)}<text y="50">${'x'.repeat(characters)}</text></svg>`);
}

// An SVG of 100 x 100 that embeds a PNG of side x side (1 bit a pixel, all zero).
async function svgEmbedding(side) {
  const inner = (await png(side, side, { depth: 1 })).toString('base64');
  return Buffer.from(
    `${svgHead(100, 100)}<image width="100" height="100" href="data:image/png;base64,${inner}"/></svg>`,
  );
}

// An SVG of 100 x 100 that embeds the SVG `inner` (bytes) as a data: URL.
function svgNested(inner) {
  const data = Buffer.from(inner).toString('base64');
  return Buffer.from(
    `${svgHead(100, 100)}<image width="100" height="100" href="data:image/svg+xml;base64,${data}"/></svg>`,
  );
}

function svgSized(width, height) {
  return Buffer.from(`${svgHead(width, height)}<rect width="10" height="10"/></svg>`);
}

module.exports = { png, palettePng, gif, svgRects, svgText, svgEmbedding, svgNested, svgSized };
