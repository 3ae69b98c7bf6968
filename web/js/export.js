// The points as text: CSV with an "x,y" header and JSON as {"points":[{"x":..,"y":..}]},
// numbers with at most 12 significant digits, as the command prints them.
function number(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
}

function jsonNumber(value) {
  return Number.isFinite(value) ? number(value) : 'null';
}

export function toCsv(rows, separator = ',') {
  const lines = rows.map(([x, y]) => `${number(x)}${separator}${number(y)}`);
  return [`x${separator}y`, ...lines].join('\n') + '\n';
}

export function toJson(rows) {
  const items = rows.map(([x, y]) => `{"x":${jsonNumber(x)},"y":${jsonNumber(y)}}`);
  return `{"points":[${items.join(',')}]}\n`;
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
