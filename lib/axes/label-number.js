'use strict';

// Tick label text to a number, in the forms charts print: minus signs (- and −), decimals,
// thousands separators, percent signs, 1e3, 1.5×10³, 10⁴ and 10^4. The OCR's usual
// confusions inside a number (O for 0, l or I for 1) are undone. Returns
// { value, power } (power: the label is a power of ten written as one, 10^k or m×10^k) or
// null when the text is no number: such a label is kept as text.
const superscripts = '⁰¹²³⁴⁵⁶⁷⁸⁹';

// Dividing by an exact power of ten keeps 2×10^-4 at 0.0002, not 0.00019999999999999998.
function powerOfTen(exponent) {
  return exponent < 0 ? 1 / 10 ** -exponent : 10 ** exponent;
}

function scaled(mantissa, exponent) {
  return exponent < 0 ? mantissa / 10 ** -exponent : mantissa * 10 ** exponent;
}

function normalise(text) {
  let t = String(text).trim();
  t = t.replace(/[⁰¹²³⁴⁵⁶⁷⁸⁹⁻⁺]+/g, (run) => {
    const digits = [...run].map((c) =>
      c === '⁻' ? '-' : c === '⁺' ? '+' : superscripts.indexOf(c),
    );
    return `^${digits.join('')}`;
  });
  t = t.replace(/[−–—‒]/g, '-').replace(/[×✕∙·*]/g, 'x');
  t = t.replace(/\s+/g, '');
  // Letters the OCR puts for digits, only where the rest looks like a number.
  if (/^[-+]?[\dOolI|.,]+%?$/.test(t) && /\d/.test(t))
    t = t.replace(/[Oo]/g, '0').replace(/[lI|]/g, '1');
  return t;
}

// 1,234,567 and 1.234.567 (groups of three) lose their separators; a lone comma with other
// than three digits after it is a decimal comma.
function plainNumber(t) {
  if (/^[-+]?\d{1,3}(,\d{3})+(\.\d+)?$/.test(t)) return Number(t.replace(/,/g, ''));
  if (/^[-+]?\d{1,3}(\.\d{3}){2,}$/.test(t)) return Number(t.replace(/\./g, ''));
  if (/^[-+]?\d*,\d+$/.test(t) && !/^[-+]?\d{1,3},\d{3}$/.test(t))
    return Number(t.replace(',', '.'));
  if (/^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(t)) return Number(t);
  return null;
}

// No chart prints a number with a leading zero (05, -012): that is a decimal point the OCR
// lost (0.5 read 05), and the label must not stand as five.
const lostPoint = /^[-+]?0\d/;

function parseLabelNumber(text) {
  const t = normalise(text);
  if (t === '' || lostPoint.test(t)) return null;
  const percent = /^(.*\d)%$/.exec(t);
  if (percent) {
    const value = plainNumber(percent[1]);
    return value === null ? null : { value, power: false };
  }
  const power = /^(?:([-+]?[\d.,]+)x)?10\^([-+]?\d+)$/.exec(t);
  if (power) {
    const mantissa = power[1] === undefined ? 1 : plainNumber(power[1]);
    if (mantissa === null) return null;
    return { value: scaled(mantissa, Number(power[2])), power: true };
  }
  const value = plainNumber(t);
  return value === null || !Number.isFinite(value) ? null : { value, power: false };
}

// The scale or offset label at the end of an axis whose tick labels are shortened: 1e−5 and
// ×10⁶ multiply the tick values, +1e6 is added to them, 1e6+2.5e3 does both. Returns
// { multiplier, offset } or null.
function parseAxisOffset(text) {
  // The OCR drops the narrow 1 of 1e-5 now and then; the mantissa of such a label is 1.
  const t = normalise(text)
    .replace(/^x/, '')
    .replace(/^e(?=[-+]?\d+$)/, '1e');
  const power = (s) => {
    const m = /^(?:1e|10\^)([-+]?\d+)$/.exec(s);
    return m ? powerOfTen(Number(m[1])) : null;
  };
  const both = /^(1e[-+]?\d+|10\^[-+]?\d+)([-+].+)$/.exec(t);
  if (/^[-+]/.test(t)) {
    const offset = plainNumber(t);
    return offset === null ? null : { multiplier: 1, offset };
  }
  if (both) {
    const offset = plainNumber(both[2]);
    return offset === null ? null : { multiplier: power(both[1]), offset };
  }
  const multiplier = power(t);
  return multiplier === null ? null : { multiplier, offset: 0 };
}

// Whether a label reads as a number whose decimal point the OCR lost (05 for 0.5).
function lostDecimalPoint(text) {
  return lostPoint.test(normalise(text));
}

module.exports = { parseLabelNumber, parseAxisOffset, lostDecimalPoint };
