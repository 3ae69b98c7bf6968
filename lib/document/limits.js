'use strict';

// The limits every document is read under, checked before the work they bound: pages
// in the file, drawing operators, path points and characters on one page, nesting of
// graphics states and forms, pixels of one image, bytes inflated from the compressed
// streams, and the wall-clock time and memory of the thread that reads the file.
const defaultLimits = Object.freeze({
  maxPages: 2000,
  maxOperators: 2_000_000,
  maxPathPoints: 4_000_000,
  maxGlyphs: 500_000,
  maxDepth: 256,
  maxPixels: 100e6,
  maxStreamBytes: 256 * 1024 * 1024,
  maxInflatedBytes: 1024 * 1024 * 1024,
  maxSvgBytes: 64 * 1024 * 1024,
  maxSvgElements: 1_000_000,
  timeLimitMs: 60_000,
  heapLimitMb: 2048,
});

module.exports = { defaultLimits };
