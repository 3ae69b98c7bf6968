'use strict';

// Reads the text of tick label boxes with the shared OCR engine: every part of every label
// (a raised exponent is its own part) goes on one sheet, read in one pass. Parts whose text
// has digits but is no number are read again with the character set of numbers only.
const { recognize } = require('./ocr-engine');
const { labelSheet } = require('./label-sheet');
const { splitRaisedTail } = require('./raised-tail');
const { parseLabelNumber } = require('./label-number');
const { parseLabelDate } = require('./label-date');
const { withDecimalPoint } = require('./decimal-point');

const numberCharacters = '0123456789.,-−+eE×x^%';

function linesOf(page) {
  return (page.blocks || []).flatMap((b) => b.paragraphs.flatMap((p) => p.lines));
}

async function readSheet(image, background, boxes, whitelist, turn = 0, textHeight = 0) {
  if (boxes.length === 0) return [];
  const { png, rows } = labelSheet(image, background, boxes, turn, textHeight);
  const data = await recognize(png, whitelist);
  const texts = boxes.map(() => []);
  for (const line of linesOf(data)) {
    const middle = (line.bbox.y0 + line.bbox.y1) / 2;
    const k = rows.findIndex(([top, bottom]) => middle >= top && middle <= bottom);
    if (k >= 0) texts[k].push(line.text.trim());
  }
  return texts.map((parts) => parts.join(' ').trim());
}

// Letters the OCR reads for digits and digits for letters.
const lookAlikes = /^[OoDQlIi|SsBZzgG]+$/;

// A label is a code (F1, Q3, T10) when its letters are no digit look-alikes, or when other
// labels share its letters and differ in the digits. Letters ending in e are an exponent's
// (1e-5 read as le-5), never a code.
function isCode(text, all) {
  const code = /^([A-Za-z]*[A-DF-Za-df-z])\d+$/.exec(text.trim());
  if (!code) return false;
  if (!lookAlikes.test(code[1])) return true;
  const same = all.filter((t) => new RegExp(`^${code[1]}\\d+$`).test(t.trim()));
  return new Set(same).size >= 2;
}

function joined(base, exponent) {
  if (exponent === null) return base;
  return /10$/.test(base) ? `${base}^${exponent}` : `${base}${exponent}`;
}

// Digits with letters among them (4l, 1O) are read again as a number only; a code's letter
// (F1, G2, T10) is no digit misread, nor a date's month (Mar 2021) or a time's colon.
function doubtful(text, all) {
  return (
    /\d/.test(text) &&
    !parseLabelDate(text) &&
    !isCode(text, all) &&
    (/[A-Za-z|]/.test(text.replace(/e(?=[-+]?\d)/, '')) || !parseLabelNumber(text))
  );
}

// Reads the boxes (turned as the sheet turns them), then the doubtful ones again with the
// character set of numbers only.
async function readBoxes(image, background, boxes, turn, textHeight = 0) {
  const read = await readSheet(image, background, boxes, '', turn, textHeight);
  const again = read.map((text, k) => ({ text, k })).filter(({ text }) => doubtful(text, read));
  if (again.length) {
    const boxesAgain = again.map(({ k }) => boxes[k]);
    const reread = await readSheet(
      image,
      background,
      boxesAgain,
      numberCharacters,
      turn,
      textHeight,
    );
    again.forEach(({ k }, i) => {
      read[k] = reread[i];
    });
  }
  return read;
}

// Returns, for each box, its text (exponents written after ^), with a decimal point the
// OCR lost put back.
async function readLabels(image, background, boxes) {
  const splits = boxes.map((box) => splitRaisedTail(image, background, box));
  const parts = splits.flatMap((s) => (s.exponent ? [s.base, s.exponent] : [s.base]));
  const read = await readBoxes(image, background, parts, 0);
  let at = 0;
  return splits.map((s) => {
    const base = withDecimalPoint(image, background, s.base, read[at++]);
    return joined(base, s.exponent ? read[at++] : null);
  });
}

// Labels set at 90 degrees, turned upright (turn 1: reading upward, -1: downward), or at 45
// degrees (0.5, -0.5) in a font textHeight pixels high: no raised exponents are split off.
function readTurnedLabels(image, background, boxes, turn, textHeight = 0) {
  return readBoxes(image, background, boxes, turn, textHeight);
}

// Returns, for each box, its text as read, words and all (legend entries).
function readTexts(image, background, boxes) {
  return readSheet(image, background, boxes, '');
}

module.exports = { readLabels, readTurnedLabels, readTexts };
