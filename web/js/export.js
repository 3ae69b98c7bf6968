// The points as text, by the library's own formatter (lib/shared), so that the page's
// CSV of a series is the command's byte for byte; and a download of such a text.
import { formatPoints, formatSeriesList } from './shared/points-text.js';

// rows: [x, y, label?] each.
function columns(rows) {
  const labelled = rows.some((row) => row.length > 2);
  return {
    x: rows.map((row) => row[0]),
    y: rows.map((row) => row[1]),
    ...(labelled ? { label: rows.map((row) => row[2]) } : {}),
  };
}

export function rowsText(rows, format) {
  return formatPoints(columns(rows), format);
}

// list: [{ name, color, rows }]; the series column holds the name.
export function seriesText(list, format) {
  const records = list.map(({ name, color, rows }) => ({
    series: name,
    ...(format === 'json' ? { color } : {}),
    ...columns(rows),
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
