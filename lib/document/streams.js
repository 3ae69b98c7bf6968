'use strict';

// A guard against decompression bombs, run on the file's bytes before pdf.js sees
// them: every Flate stream is inflated here with a ceiling on its output, so a stream
// of a few kilobytes that would fill gigabytes is refused in one line instead of
// exhausting memory inside the parser.
//
// In:  the file's bytes; limits.maxStreamBytes (one stream), limits.maxInflatedBytes
//      (all streams together).
// Out: nothing, or a DocumentError (ERR_DOCUMENT_LIMIT).
// Cost: one inflation of every Flate stream, holding at most one stream's output.
const zlib = require('node:zlib');
const { DocumentError, codes } = require('./errors');

const streamWord = Buffer.from('stream');
const endWord = Buffer.from('endstream');
// A stream's dictionary sits just before its data; this far back is enough for any
// dictionary a producer writes, and keeps the scan linear.
const dictionaryReach = 4096;

function flateStreams(bytes) {
  const found = [];
  let at = bytes.indexOf(streamWord);
  while (at !== -1) {
    const isEnd = at >= 3 && bytes.toString('latin1', at - 3, at) === 'end';
    let start = at + streamWord.length;
    if (bytes[start] === 0x0d) start++;
    if (!isEnd && bytes[start] === 0x0a) {
      const end = bytes.indexOf(endWord, start);
      if (end === -1) break;
      const head = bytes.toString('latin1', Math.max(0, at - dictionaryReach), at);
      const dict = head.slice(head.lastIndexOf('<<'));
      if (/\/Fl(ateDecode)?\b/.test(dict)) found.push([start, end]);
      at = bytes.indexOf(streamWord, end + endWord.length);
    } else {
      at = bytes.indexOf(streamWord, at + streamWord.length);
    }
  }
  return found;
}

function checkStreams(bytes, { maxStreamBytes, maxInflatedBytes }) {
  let total = 0;
  for (const [start, end] of flateStreams(bytes)) {
    let size;
    try {
      size = zlib.inflateSync(bytes.subarray(start, end), {
        maxOutputLength: maxStreamBytes,
        finishFlush: zlib.constants.Z_SYNC_FLUSH,
      }).length;
    } catch (error) {
      if (error.code === 'ERR_BUFFER_TOO_LARGE') {
        throw new DocumentError(
          codes.DOCUMENT_LIMIT,
          `a compressed stream inflates to more than ${maxStreamBytes} bytes (a decompression bomb?)`,
        );
      }
      // A stream zlib cannot read is left to the parser, which reports damage itself.
      continue;
    }
    total += size;
    if (total > maxInflatedBytes) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the PDF's compressed streams inflate to more than ${maxInflatedBytes} bytes together`,
      );
    }
  }
}

module.exports = { checkStreams };
