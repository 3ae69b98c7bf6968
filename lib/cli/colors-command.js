'use strict';

// plotsift colors IMAGE [--top N] : the most frequent colours, to pick a series from.
const { UsageError, colorsHelp } = require('./usage');
const { parseCommandLine, parseCount } = require('./arguments');
const { sourceOf } = require('./image-path');
const { readImage } = require('../decode/image');
const { colorCounts } = require('../selection/pixels');
const { failureText } = require('./text');
const { displayName } = require('../file-name');
const { namesFile } = require('../errors');
const { largest } = require('../numbers');

function table(rows) {
  const lines = [
    ['color', 'pixels', 'first at'],
    ...rows.map((row) => [row.color, String(row.pixels), `${row.x},${row.y}`]),
  ];
  const widths = [0, 1].map((k) => largest(lines.map((line) => line[k].length)));
  return (
    lines
      .map((line) => `${line[0].padEnd(widths[0])}  ${line[1].padStart(widths[1])}  ${line[2]}`)
      .join('\n') + '\n'
  );
}

async function colorsCommand(args, io) {
  const flags = { top: { type: 'string' }, help: { type: 'boolean', short: 'h' } };
  const { values, positionals } = parseCommandLine(args, flags, 'colors', io.raw);
  if (values.help) {
    await io.out(colorsHelp);
    return 0;
  }
  if (positionals.length !== 1) throw new UsageError('colors takes exactly one IMAGE', 'colors');
  const top = values.top === undefined ? 10 : parseCount('--top', values.top, 'colors');
  const [image] = positionals;
  let counts;
  try {
    counts = colorCounts(await readImage(sourceOf(image)), top);
  } catch (error) {
    io.error(
      namesFile(error) ? failureText(error) : `${displayName(image)}: ${failureText(error)}`,
    );
    return 1;
  }
  await io.out(table(counts));
  return 0;
}

module.exports = { colorsCommand };
