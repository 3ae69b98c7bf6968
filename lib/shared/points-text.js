'use strict';

// Text forms of point lists, for the command and the page alike (this folder is served to
// the page as ES modules; its files require nothing). One series: csv and tsv with an
// "x,y" header (a column for each evidence field the points carry, and a label column
// when they carry categories), json as {"points":[{"x":..,"y":..}]}; box plots one row a
// box. Several: a leading `series` column, json one record per
// series. Numbers are printed with at most 12 significant digits, far below pixel
// precision, which drops the last-digit noise of the axis mapping; json has no NaN, so
// such a value becomes null.
function numberText(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

function jsonNumber(value) {
  return Number.isFinite(value) ? numberText(value) : 'null';
}

// A label (the category of a point on a categorical axis) is quoted in csv where it must
// be, and in tsv has its tabs and line breaks turned to spaces.
function labelText(label, separator) {
  if (separator === '\t') return label.replace(/[\t\r\n]/g, ' ');
  return /[",\r\n]/.test(label) ? `"${label.replace(/"/g, '""')}"` : label;
}

const separatorOf = (format) => (format === 'tsv' ? '\t' : ',');

// What a point may carry beside x and y, in the order of the columns: the ends of its
// error bar or the edges of its band (lower, upper; left, right for x errors), for a
// segment of stacked bars its base and its own value, and for a bar the value printed on it.
const evidenceColumns = Object.freeze([
  'lower',
  'upper',
  'left',
  'right',
  'base',
  'segment',
  'printed',
]);

const columnsOf = (points) => evidenceColumns.filter((key) => points[key]);

function jsonPointsText(points) {
  const { x, y, label } = points;
  const columns = columnsOf(points);
  const extra = (i) => columns.map((key) => `,"${key}":${jsonNumber(points[key][i])}`).join('');
  const labelled = (i) => (label ? `,"label":${JSON.stringify(label[i])}` : '');
  const items = Array.from(
    x,
    (v, i) => `{"x":${jsonNumber(v)},"y":${jsonNumber(y[i])}${extra(i)}${labelled(i)}}`,
  );
  return `[${items.join(',')}]`;
}

// points: { x, y, label?, lower?, upper?, ... }, lists of equal length.
function formatPoints(points, format = 'csv') {
  if (format === 'json') return `{"points":${jsonPointsText(points)}}\n`;
  const { x, y, label } = points;
  const separator = separatorOf(format);
  const columns = columnsOf(points);
  const cells = (i) => columns.map((key) => numberText(points[key][i]));
  const tail = (i) => (label ? [labelText(label[i], separator)] : []);
  const lines = Array.from(x, (v, i) =>
    [numberText(v), numberText(y[i]), ...cells(i), ...tail(i)].join(separator),
  );
  const header = ['x', 'y', ...columns, ...(label ? ['label'] : [])].join(separator);
  return [header, ...lines].join('\n') + '\n';
}

const boxColumns = Object.freeze(['position', 'min', 'q1', 'median', 'q3', 'max']);

// boxes: [{ position, min, q1, median, q3, max, mean, outliers, label? }]: csv and tsv one
// row a box (the mean and the outliers only in json, where a box keeps every field).
function formatBoxes(boxes, format = 'csv') {
  if (format === 'json') return `{"boxes":${jsonBoxesText(boxes)}}\n`;
  const separator = separatorOf(format);
  const labelled = boxes.some((b) => b.label !== undefined);
  const lines = boxes.map((b) =>
    [
      ...boxColumns.map((key) => numberText(b[key])),
      ...(labelled ? [labelText(b.label ?? '', separator)] : []),
    ].join(separator),
  );
  return (
    [[...boxColumns, ...(labelled ? ['label'] : [])].join(separator), ...lines].join('\n') + '\n'
  );
}

// One traced series in json as the command prints it: its points (and boxes, each with
// the category of its point), then the settings chosen for it and, where markers and
// their line were traced apart, how many leading points are markers.
function tracedJson(points, { settings, markerCount }) {
  const { boxes, label } = points;
  const labelled = boxes && boxes.map((box, i) => (label ? { ...box, label: label[i] } : box));
  const boxText = boxes ? `,"boxes":${jsonBoxesText(labelled)}` : '';
  const count = markerCount === undefined ? '' : `,"markerCount":${markerCount}`;
  return `{"points":${jsonPointsText(points)}${boxText},"settings":${JSON.stringify(settings)}${count}}\n`;
}

function jsonBoxesText(boxes) {
  const items = boxes.map((b) => {
    const numbers = [...boxColumns, 'mean'].map((key) => `"${key}":${jsonNumber(b[key])}`);
    const outliers = `"outliers":[${Array.from(b.outliers, jsonNumber).join(',')}]`;
    const label = b.label !== undefined ? `,"label":${JSON.stringify(b.label)}` : '';
    return `{${numbers.join(',')},${outliers}${label}}`;
  });
  return `[${items.join(',')}]`;
}

// list: [{ panel?, series?, x, y, label?, lower?, ..., boxes? }], series being the text of
// the series column and panel that of a leading panel column (a figure of several
// panels); a column is printed when an entry carries it. In json each record keeps its
// other keys (settings, colour) before its points, in a list under `listKey`.
function formatSeriesList(list, format = 'csv', listKey = 'series') {
  if (format === 'json') {
    const records = list.map((entry) => {
      const rest = { ...entry };
      for (const key of ['x', 'y', 'label', 'boxes', ...evidenceColumns]) delete rest[key];
      const boxes = entry.boxes;
      const head = JSON.stringify(rest).slice(0, -1);
      const box = boxes ? `,"boxes":${jsonBoxesText(boxes)}` : '';
      return `${head}${head.length > 1 ? ',' : ''}"points":${jsonPointsText(entry)}${box}}`;
    });
    return `{"${listKey}":[${records.join(',')}]}\n`;
  }
  const separator = separatorOf(format);
  const labelled = list.some((s) => s.label);
  // Every column any series carries; a series without it leaves the cell empty.
  const columns = evidenceColumns.filter((key) => list.some((s) => s[key]));
  const lead = ['panel', 'series'].filter((column) => list.some((s) => s[column] !== undefined));
  const header = [...lead, 'x', 'y', ...columns, ...(labelled ? ['label'] : [])];
  const lines = [header.join(separator)];
  for (const s of list) {
    const names = lead.map((column) => labelText(String(s[column]), separator));
    for (let i = 0; i < s.x.length; i++) {
      const cells = columns.map((key) => (s[key] ? numberText(s[key][i]) : ''));
      const label = labelled ? [labelText(s.label ? s.label[i] : '', separator)] : [];
      lines.push(
        [...names, numberText(s.x[i]), numberText(s.y[i]), ...cells, ...label].join(separator),
      );
    }
  }
  return `${lines.join('\n')}\n`;
}

module.exports = {
  numberText,
  labelText,
  evidenceColumns,
  formatPoints,
  formatBoxes,
  formatSeriesList,
  tracedJson,
};
