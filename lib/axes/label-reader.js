'use strict';

// Reads the text of tick label boxes with the shared OCR engine: every part of every label
// (a raised exponent is its own part) goes on one sheet, read in one pass. Parts whose text
// has digits but is no number are read again with the character set of numbers only.
const { recognize } = require('./ocr-engine');
const { labelSheet } = require('./label-sheet');
const { splitRaisedTail } = require('./raised-tail');
const { parseLabelNumber } = require('./label-number');

const numberCharacters = '0123456789.,-−+eE×x^%';

function linesOf(page) {
  return (page.blocks || []).flatMap((b) => b.paragraphs.flatMap((p) => p.lines));
}

async function readSheet(image, background, boxes, whitelist) {
  if (boxes.length === 0) return [];
  const { png, rows } = labelSheet(image, background, boxes);
  const data = await recognize(png, whitelist);
  const texts = boxes.map(() => []);
  for (const line of linesOf(data)) {
    const middle = (line.bbox.y0 + line.bbox.y1) / 2;
    const k = rows.findIndex(([top, bottom]) => middle >= top && middle <= bottom);
    if (k >= 0) texts[k].push(line.text.trim());
  }
  return texts.map((parts) => parts.join(' ').trim());
}

function joined(base, exponent) {
  if (exponent === null) return base;
  return /10$/.test(base) ? `${base}^${exponent}` : `${base}${exponent}`;
}

// Returns, for each box, its text (exponents written after ^).
async function readLabels(image, background, boxes) {
  const splits = boxes.map((box) => splitRaisedTail(image, background, box));
  const parts = splits.flatMap((s) => (s.exponent ? [s.base, s.exponent] : [s.base]));
  const read = await readSheet(image, background, parts, '');
  // Digits with letters among them (4l, 1O) are read again as a number only.
  const doubtful = (text) =>
    /\d/.test(text) &&
    (/[A-Za-z|]/.test(text.replace(/e(?=[-+]?\d)/, '')) || !parseLabelNumber(text));
  const again = read.map((text, k) => ({ text, k })).filter(({ text }) => doubtful(text));
  if (again.length) {
    const reread = await readSheet(
      image,
      background,
      again.map(({ k }) => parts[k]),
      numberCharacters,
    );
    again.forEach(({ k }, i) => {
      read[k] = reread[i];
    });
  }
  let at = 0;
  return splits.map((s) => {
    const base = read[at++];
    return joined(base, s.exponent ? read[at++] : null);
  });
}

module.exports = { readLabels };
