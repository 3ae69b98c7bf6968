'use strict';

// SVG paint values to '#rrggbb', or null for none, a gradient or a pattern (not a
// series colour). currentColor is the inherited `color`, given by the caller.
const named = {
  black: '#000000',
  white: '#ffffff',
  red: '#ff0000',
  green: '#008000',
  blue: '#0000ff',
  yellow: '#ffff00',
  cyan: '#00ffff',
  magenta: '#ff00ff',
  gray: '#808080',
  grey: '#808080',
  lightgrey: '#d3d3d3',
  lightgray: '#d3d3d3',
  darkgrey: '#a9a9a9',
  darkgray: '#a9a9a9',
  orange: '#ffa500',
  purple: '#800080',
  brown: '#a52a2a',
};

const hex2 = (v) =>
  Math.max(0, Math.min(255, Math.round(v)))
    .toString(16)
    .padStart(2, '0');

function parseColor(value, current) {
  const v = String(value).trim().toLowerCase();
  if (v === 'currentcolor') return current;
  if (Object.hasOwn(named, v)) return named[v];
  let m = /^#([0-9a-f]{6})$/.exec(v);
  if (m) return `#${m[1]}`;
  m = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/.exec(v);
  if (m) return `#${m[1]}${m[1]}${m[2]}${m[2]}${m[3]}${m[3]}`;
  m = /^rgba?\(\s*([\d.]+)(%?)\s*[,\s]\s*([\d.]+)(%?)\s*[,\s]\s*([\d.]+)(%?)/.exec(v);
  if (m) {
    const channel = (n, percent) => (percent ? (Number(n) * 255) / 100 : Number(n));
    return `#${hex2(channel(m[1], m[2]))}${hex2(channel(m[3], m[4]))}${hex2(channel(m[5], m[6]))}`;
  }
  return null;
}

module.exports = { parseColor };
