'use strict';

// Tick label text to a time value, in the forms charts print dates and times: ISO dates
// (2021-03-01, 2021-03, 2021/03/01, with a time: 2021-03-01 12:30), a month with its year
// (Mar 2021, March 2021, 2021 Mar; a two-digit year, Mar '21, is ambiguous and left out),
// a day, month and year (1 Mar 2021, Mar 1, 2021) in English, and times of day (12:30,
// 12:30:15, 9:00). Returns { value, kind } with value in
// milliseconds since 1970-01-01 UTC (a time of day counts from that midnight) and kind
// 'date', 'datetime' or 'time'; null for anything else. A year alone is a number and a
// month alone a category name: neither fixes a point in time.
const months = ['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'];
const fullMonths = [
  'january',
  'february',
  'march',
  'april',
  'may',
  'june',
  'july',
  'august',
  'september',
  'october',
  'november',
  'december',
];

// The month (1 to 12) a word names, as abbreviated (Sep, Sept) or written out; 0 for none.
function monthOf(word) {
  const w = word.toLowerCase().replace(/\.$/, '');
  const full = fullMonths.indexOf(w);
  if (full >= 0) return full + 1;
  if (w === 'sept') return 9;
  return months.indexOf(w) + 1;
}

const hours = (h, m, s) => ((Number(h) * 60 + Number(m)) * 60 + Number(s || 0)) * 1000;

// A calendar date, or null where the day does not exist in its month (2021-02-30).
function dayValue(year, month, day) {
  const value = Date.UTC(year, month - 1, day);
  const back = new Date(value);
  const real = back.getUTCMonth() === month - 1 && back.getUTCDate() === day;
  return real && year >= 1000 && year <= 9999 ? value : null;
}

const timeOfDay = /^([01]?\d|2[0-3]):([0-5]\d)(?::([0-5]\d))?$/;
const isoDate =
  /^(\d{4})[-/](\d{1,2})(?:[-/](\d{1,2}))?(?:[ T]([01]?\d|2[0-3]):([0-5]\d)(?::([0-5]\d))?)?$/;
const monthYear = /^([A-Za-z]{3,9}\.?)\s+(\d{4})$/;
const yearMonth = /^(\d{4})\s+([A-Za-z]{3,9}\.?)$/;
const dayMonthYear = /^(\d{1,2})\s+([A-Za-z]{3,9}\.?)\s+(\d{4})$/;
const monthDayYear = /^([A-Za-z]{3,9}\.?)\s+(\d{1,2}),?\s+(\d{4})$/;

function parseLabelDate(text) {
  const t = String(text).trim().replace(/\s+/g, ' ');
  let m = timeOfDay.exec(t);
  if (m) return { value: hours(m[1], m[2], m[3]), kind: 'time' };
  m = isoDate.exec(t);
  if (m) {
    const value = dayValue(Number(m[1]), Number(m[2]), m[3] ? Number(m[3]) : 1);
    if (value === null) return null;
    if (m[4] === undefined) return { value, kind: 'date' };
    return { value: value + hours(m[4], m[5], m[6]), kind: 'datetime' };
  }
  const named = (year, month, day = 1) => {
    const value = month ? dayValue(Number(year), month, Number(day)) : null;
    return value === null ? null : { value, kind: 'date' };
  };
  if ((m = monthYear.exec(t))) return named(m[2], monthOf(m[1]));
  if ((m = yearMonth.exec(t))) return named(m[1], monthOf(m[2]));
  if ((m = dayMonthYear.exec(t))) return named(m[3], monthOf(m[2]), m[1]);
  if ((m = monthDayYear.exec(t))) return named(m[3], monthOf(m[1]), m[2]);
  return null;
}

// The kind of a time axis from its labels' kinds: times of day alone, dates, or dates with
// times (when any label carries a time of day).
function axisTimeKind(kinds) {
  if (kinds.every((k) => k === 'time')) return 'time';
  return kinds.some((k) => k !== 'date') ? 'datetime' : 'date';
}

const two = (n) => String(n).padStart(2, '0');

const msPerDay = 86400000;

// A time value as ISO 8601 text at the axis's kind: the nearest day (2021-03-01; dates are
// drawn at their midnight, which a point read a pixel early must not put a day early), or
// to the minute (2021-03-01T12:30, 12:30): a pixel of a chart spans more than a second.
function timeText(value, kind) {
  if (!Number.isFinite(value)) return '';
  const step = kind === 'date' ? msPerDay : 60000;
  const d = new Date(Math.round(value / step) * step);
  const date = `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}`;
  const time = `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}`;
  if (kind === 'time') return time;
  return kind === 'datetime' ? `${date}T${time}` : date;
}

module.exports = { parseLabelDate, axisTimeKind, timeText };
