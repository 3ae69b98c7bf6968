// The points as text, by the library's own formatter (lib/shared), so that the page's
// CSV of a series is the command's byte for byte; and a download of such a text.
import {
  evidenceColumns,
  formatPoints,
  formatBoxes,
  formatSeriesList,
  tracedJson,
} from './shared/points-text.js';

// JSON has no NaN (a whisker not drawn): the server's null stands for it.
function withNaN(value) {
  if (value === null) return NaN;
  if (Array.isArray(value)) return value.map(withNaN);
  if (typeof value === 'object')
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, withNaN(v)]));
  return value;
}

// What a trace carries beside its points: evidence columns and the boxes of a box plot.
export function carriedOf(trace) {
  const keys = [...evidenceColumns, 'boxes'].filter((key) => trace?.[key]);
  return Object.fromEntries(keys.map((key) => [key, withNaN(trace[key])]));
}

// columns: { x, y, label?, evidence..., boxes? }; a box plot prints its boxes. traced: the
// trace the points are (json then says the settings chosen, as the command does), or null.
export function pointsText(columns, format, traced = null) {
  if (format === 'json' && traced?.settings) return tracedJson(columns, traced);
  if (!columns.boxes || format === 'json') return formatPoints(columns, format);
  const { boxes, label } = columns;
  return formatBoxes(
    boxes.map((box, i) => (label ? { ...box, label: label[i] } : box)),
    format,
  );
}

// list: [{ name, color, columns }]; the series column holds the name.
export function seriesText(list, format) {
  const records = list.map(({ name, color, columns }) => ({
    series: name,
    ...(format === 'json' ? { color } : {}),
    ...columns,
  }));
  return formatSeriesList(records, format);
}

export function download(text, name, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
