'use strict';

// What an SVG asks of the renderer, counted from its text before it is drawn: its
// elements, the characters of its text, the pictures it embeds as data: URLs (their
// declared pixels, an embedded SVG counted as part of this one) and the size its root
// declares. The renderer's time and memory grow with each (about 30 us and 5 KB an
// element, 3 KB a character of text, the full size of every embedded picture), none of
// which the drawn size shows: a 100 x 100 SVG can hold a picture of 900 megapixels.
// Out: null when the SVG fits, else the reason for refusing it, in words.
// Cost: one pass over the text per SVG, one header read per embedded picture.

// A chart of 200 000 markers with its axes and labels stays below both.
const largestElementCount = 250000;
const largestTextLength = 100000;
// The renderer refuses a side past 10 million pixels, and warns on stderr doing so.
const largestSide = 1e7;

// CSS pixels per unit, as the renderer reads an absolute length.
const unitPixels = {
  px: 1,
  pt: 4 / 3,
  pc: 16,
  in: 96,
  cm: 96 / 2.54,
  mm: 96 / 25.4,
  em: 16,
  ex: 8,
};

function rootAttribute(tag, name) {
  const match = new RegExp(`\\s${name}\\s*=\\s*["']\\s*([-+.\\deE]+)\\s*([a-z%]*)`).exec(tag);
  if (!match) return null;
  const value = Number(match[1]);
  const scale = unitPixels[match[2] || 'px'];
  return Number.isFinite(value) && scale !== undefined ? value * scale : null;
}

// The root's declared size where it gives one in absolute units (a percentage or a
// viewBox alone leaves the renderer's default, which is small).
function declaredSize(text) {
  const tag = /<svg\b[^>]*>/i.exec(text)?.[0] ?? '';
  return {
    width: rootAttribute(tag, 'width') ?? 0,
    height: rootAttribute(tag, 'height') ?? 0,
  };
}

// The largest density libvips renders SVG at, and the width an SVG gets without one.
const largestDensity = 100000;
const svgWidth = 1000;

// The density an SVG is drawn at: the one given (null: none), else svgWidth pixels wide
// (or 72 dpi, its own size, if wider).
function svgDensity(width, density) {
  if (density !== null) return density;
  if (!(width > 0) || width >= svgWidth) return 72;
  return Math.min(largestDensity, (72 * svgWidth) / width);
}

function drawnSide({ width, height }, density) {
  return (Math.max(width, height) * svgDensity(width, density)) / 72;
}

function countElements(text) {
  let count = 0;
  for (let at = text.indexOf('<'); at !== -1; at = text.indexOf('<', at + 1)) {
    const next = text.charCodeAt(at + 1);
    // A start tag begins with a letter: not </, <!, <? or a stray <.
    if ((next >= 65 && next <= 90) || (next >= 97 && next <= 122)) count++;
  }
  return count;
}

// Non-blank characters outside tags (text, and CDATA such as a style sheet).
function textLength(text) {
  let length = 0;
  const pattern = />([^<]+)/g;
  for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
    length += match[1].replace(/\s+/g, '').length;
  }
  return length;
}

// The pictures embedded as data: URLs, as their bytes and whether they are SVG.
function* embedded(text) {
  const pattern = /data:image\/([\w.+-]+)(;base64)?,([^"'\s)>]*)/gi;
  for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
    const [, type, base64, payload] = match;
    let bytes;
    try {
      bytes = base64 ? Buffer.from(payload, 'base64') : Buffer.from(decodeURIComponent(payload));
    } catch {
      continue;
    }
    yield { bytes, svg: /^svg/i.test(type) };
  }
}

// totals: { elements, text, pixels } so far, over this SVG and those it embeds.
async function measure(text, readSize, totals, depth) {
  totals.elements += countElements(text);
  totals.text += textLength(text);
  for (const picture of embedded(text)) {
    // An SVG inside an SVG inside an SVG is no chart: the third level is not read.
    if (picture.svg && depth < 2)
      await measure(picture.bytes.toString('utf8'), readSize, totals, depth + 1);
    else if (!picture.svg) totals.pixels += await readSize(picture.bytes);
  }
  return totals;
}

// readSize(bytes) resolves to the pixel count a raster picture's header declares (0 for
// one that cannot be read: the renderer leaves it out).
async function svgBudget(bytes, { maxPixels, density }, readSize) {
  const text = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length).toString('utf8');
  const totals = await measure(text, readSize, { elements: 0, text: 0, pixels: 0 }, 0);
  const side = drawnSide(declaredSize(text), density);
  if (totals.elements > largestElementCount) {
    return `the SVG holds ${totals.elements} elements, more than the ${largestElementCount} a chart needs`;
  }
  if (totals.text > largestTextLength) {
    return `the SVG holds ${totals.text} characters of text, more than the ${largestTextLength} a chart needs`;
  }
  if (side > largestSide) {
    return `the SVG would be drawn ${Math.round(side)} pixels long, more than the ${largestSide} the renderer can draw`;
  }
  if (totals.pixels > maxPixels) {
    return `the SVG embeds pictures of ${totals.pixels} pixels in all, more than the limit of ${maxPixels} pixels; raise maxPixels to read it`;
  }
  return null;
}

module.exports = { svgBudget, svgDensity, largestDensity };
