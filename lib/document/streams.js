'use strict';

// A guard against decompression bombs, run on the file's bytes before pdf.js sees
// them: every Flate stream is inflated here with a ceiling on its output, so a stream
// of a few kilobytes that would fill gigabytes is refused in one line instead of
// exhausting memory inside the parser.
//
// In:  the file's bytes; limits.maxStreamBytes (one stream), limits.maxInflatedBytes
//      (all streams together), limits.maxPixels (the size an image declares).
// Out: nothing, or a DocumentError (ERR_DOCUMENT_LIMIT).
// Cost: one inflation of every Flate stream, holding at most one stream's output.
const zlib = require('node:zlib');

const megabytes = (bytes) => `${Math.round(bytes / (1024 * 1024))} MB`;
const { DocumentError, codes } = require('./errors');

const streamWord = Buffer.from('stream');
const endWord = Buffer.from('endstream');
// A stream's dictionary sits just before its data; this far back is enough for any
// dictionary a producer writes, and keeps the scan linear.
const dictionaryReach = 4096;

// How many Flate filters a stream's dictionary applies one after the other from the
// first: a stream compressed twice hides its size from a single inflation.
function flateLayers(dict) {
  const filter = /\/Filter\s*(\[[^\]]*\]|\/\w+)/.exec(dict);
  if (!filter) return 0;
  const names = filter[1].match(/\/\w+/g) || [];
  let layers = 0;
  while (layers < names.length && /^\/Fl(ateDecode)?$/.test(names[layers])) layers++;
  return layers;
}

// An image dictionary that declares more pixels than the limit is refused before any
// of it is decoded.
function checkImageSize(dict, { maxPixels }) {
  if (!/\/Subtype\s*\/Image\b/.test(dict)) return;
  const width = Number(/\/Width\s+(\d+)/.exec(dict)?.[1]);
  const height = Number(/\/Height\s+(\d+)/.exec(dict)?.[1]);
  if (width * height > maxPixels) {
    throw new DocumentError(
      codes.DOCUMENT_LIMIT,
      `an image in the PDF declares ${width} x ${height} pixels, more than the limit of ${maxPixels}`,
      { option: 'maxPixels' },
    );
  }
}

function flateStreams(bytes, limits) {
  const found = [];
  let at = bytes.indexOf(streamWord);
  while (at !== -1) {
    const isEnd = at >= 3 && bytes.toString('latin1', at - 3, at) === 'end';
    let start = at + streamWord.length;
    if (bytes[start] === 0x0d) start++;
    if (!isEnd && bytes[start] === 0x0a) {
      start++;
      const end = bytes.indexOf(endWord, start);
      if (end === -1) break;
      const head = bytes.toString('latin1', Math.max(0, at - dictionaryReach), at);
      checkImageSize(head.slice(head.lastIndexOf('<<')), limits);
      const dict = head.slice(head.lastIndexOf('<<'));
      const layers = flateLayers(dict);
      if (layers) found.push([start, end, layers]);
      at = bytes.indexOf(streamWord, end + endWord.length);
    } else {
      at = bytes.indexOf(streamWord, at + streamWord.length);
    }
  }
  return found;
}

function checkStreams(bytes, limits) {
  const { maxStreamBytes, maxInflatedBytes } = limits;
  let total = 0;
  for (const [start, end, layers] of flateStreams(bytes, limits)) {
    let size;
    try {
      let data = bytes.subarray(start, end);
      for (let k = 0; k < layers; k++) {
        data = zlib.inflateSync(data, {
          maxOutputLength: maxStreamBytes,
          finishFlush: zlib.constants.Z_SYNC_FLUSH,
        });
      }
      size = data.length;
    } catch (error) {
      if (error.code === 'ERR_BUFFER_TOO_LARGE') {
        throw new DocumentError(
          codes.DOCUMENT_LIMIT,
          `a compressed stream inflates to more than ${megabytes(maxStreamBytes)} (a decompression bomb?)`,
        );
      }
      // A stream zlib cannot read is left to the parser, which reports damage itself.
      continue;
    }
    total += size;
    if (total > maxInflatedBytes) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the PDF's compressed streams inflate to more than ${megabytes(maxInflatedBytes)} together`,
      );
    }
  }
}

module.exports = { checkStreams };
