'use strict';

// plotsift colors IMAGE [--top N] : the most frequent colours, to pick a series from.
const { parseArgs } = require('node:util');
const { UsageError, colorsHelp } = require('./usage');
const { parseCount } = require('./arguments');
const { readImage } = require('../image');
const { colorCounts } = require('../pixels');
const { failureLine } = require('./trace-file');

function table(rows) {
  const lines = [
    ['color', 'pixels', 'first at'],
    ...rows.map((row) => [row.color, String(row.pixels), `${row.x},${row.y}`]),
  ];
  const widths = [0, 1].map((k) => Math.max(...lines.map((line) => line[k].length)));
  return (
    lines
      .map((line) => `${line[0].padEnd(widths[0])}  ${line[1].padStart(widths[1])}  ${line[2]}`)
      .join('\n') + '\n'
  );
}

async function colorsCommand(args, io) {
  let parsed;
  try {
    parsed = parseArgs({
      args,
      options: { top: { type: 'string' }, help: { type: 'boolean', short: 'h' } },
      allowPositionals: true,
      strict: true,
    });
  } catch (error) {
    throw new UsageError(error.message, 'colors');
  }
  if (parsed.values.help) {
    io.out(colorsHelp);
    return 0;
  }
  if (parsed.positionals.length !== 1)
    throw new UsageError('colors takes exactly one IMAGE', 'colors');
  const top =
    parsed.values.top === undefined ? 10 : parseCount('--top', parsed.values.top, 'colors');
  const file = parsed.positionals[0];
  try {
    io.out(table(colorCounts(await readImage(file), top)));
    return 0;
  } catch (error) {
    io.error(failureLine(file, error));
    return 1;
  }
}

module.exports = { colorsCommand };
