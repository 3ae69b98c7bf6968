'use strict';

// plotsift analyze IMAGE [--format text|json] [--overlay FILE.svg] : what plotsift sees
// in a chart before tracing it (plot area, axes, gridlines, legend, series with suggested
// settings), as text for a person or json for a script, and on request an SVG that
// draws all of it over the chart.
const fs = require('node:fs');
const { UsageError } = require('./usage');
const { parseCommandLine } = require('./arguments');
const { checkDistinct } = require('./output-paths');
const { writeOutput } = require('./output-file');
const { displayName } = require('../file-name');
const { failureText } = require('./text');
const { sourceOf, filePath } = require('./image-path');
const { readImage } = require('../decode/image');
const { analyzeSession, publicAnalysis } = require('../analyze');
const { ImageSession } = require('../session');
const { overlaySvg } = require('../output/overlay');
const { gridlineMarks, maskPath, boxPath } = require('../output/overlay-parts');
const { describeReadAxis } = require('../axes');
const { namesFile } = require('../errors');
const { checkSource } = require('../decode/image');
const { listChecked, documentFormat, checkDocumentOptions } = require('../document');
const { listingText } = require('../document/format');

const analyzeHelp = `Usage: plotsift analyze IMAGE [--format text|json] [--overlay FILE.svg]
       plotsift analyze DOCUMENT.pdf [--format text|json]

Finds the plot area, axes (read from the tick labels), background, gridlines and
legend of a chart image and the series in it (their colours, pixel counts and
legend entries), with the mode, size and fraction that "plotsift trace IMAGE --color C"
would choose for each, and why. For a PDF, lists its pages and the figures on
each: their boxes (in points from the page's top left), whether each is vector
(read exactly from its drawing) or an embedded image, and their captions.

Options:
  --format F         text (default) or json
  --overlay FILE.svg also write the chart with the plot area, gridlines, legend and
                     each series' mask drawn over it
  -h, --help         show this help
`;

function textReport(analysis) {
  const box = (b) => `${b[0]},${b[1]} to ${b[2]},${b[3]}`;
  const lines = [
    `image       ${analysis.width} x ${analysis.height}`,
    `background  ${analysis.background}`,
    `plot area   ${box(analysis.plotArea)}`,
    `x axis      ${describeReadAxis(analysis.axes.x)}`,
    `y axis      ${describeReadAxis(analysis.axes.y)}`,
    `gridlines   ${analysis.gridlines.length}`,
    `legend      ${analysis.legend ? box(analysis.legend.box) : 'none found'}`,
    `series      ${analysis.series.length}`,
  ];
  for (const s of analysis.series) {
    const { mode, size, fraction, kind } = s.suggested;
    const legend = s.legend ? `, legend label at ${s.legend.label.join(',')}` : '';
    lines.push('', `${s.color}  ${s.pixels} pixels, ${kind}${legend}`);
    if (mode) lines.push(`  --mode ${mode} --size ${size} --fraction ${fraction}`);
    for (const reason of s.suggested.reasons) lines.push(`  ${reason}`);
  }
  return `${lines.join('\n')}\n`;
}

function analysisOverlay(bytes, type, analysis) {
  const extra = [
    `<path class="plot-area" d="${boxPath(analysis.plotArea)}" fill="none" stroke="#00a0ff" stroke-width="1.5"/>`,
    ...gridlineMarks(analysis.layout.gridlines),
    ...analysis.series.map((s) => maskPath(s.mask.pixels, s.color)),
  ];
  if (analysis.legend) {
    extra.push(
      `<path class="legend" d="${boxPath(analysis.legend.box)}" fill="none" stroke="#ff8c00" stroke-width="1.5" stroke-dasharray="3 2"/>`,
    );
  }
  return overlaySvg({
    bytes,
    type,
    width: analysis.width,
    height: analysis.height,
    points: { x: [], y: [] },
    extra,
    axes: { x: { ...analysis.axes.x, source: 'auto' }, y: { ...analysis.axes.y, source: 'auto' } },
  });
}

// A PDF's pages and figures, listed; null for a file that is not a PDF.
async function documentListing(file, values, format, io) {
  const source = checkSource(sourceOf(file));
  if ((await documentFormat(source)) !== 'pdf') return null;
  if (values.overlay !== undefined) {
    throw new UsageError('--overlay draws over an image; a PDF is listed without it', 'analyze');
  }
  let listing;
  try {
    listing = await listChecked(source, checkDocumentOptions());
  } catch (error) {
    io.error(namesFile(error) ? failureText(error) : `${displayName(file)}: ${failureText(error)}`);
    return 1;
  }
  await io.out(format === 'json' ? `${JSON.stringify(listing)}\n` : listingText(listing));
  return 0;
}

async function analyzeCommand(args, io) {
  const flags = {
    format: { type: 'string' },
    overlay: { type: 'string' },
    help: { type: 'boolean', short: 'h' },
  };
  const { values, positionals } = parseCommandLine(args, flags, 'analyze', io.raw, ['overlay']);
  if (values.help) {
    await io.out(analyzeHelp);
    return 0;
  }
  const format = values.format ?? 'text';
  if (!['text', 'json'].includes(format)) {
    throw new UsageError(`--format must be text or json; got "${format}"`, 'analyze');
  }
  if (positionals.length !== 1) throw new UsageError('analyze needs exactly one IMAGE', 'analyze');
  const [file] = positionals;
  if (values.overlay !== undefined) {
    const overlay = [{ file: values.overlay, role: '--overlay' }];
    checkDistinct([{ file, role: 'the image' }], overlay, 'analyze');
  }
  const listing = await documentListing(file, values, format, io);
  if (listing !== null) return listing;
  let bytes;
  let analysis;
  let type;
  try {
    const image = await readImage(sourceOf(file));
    analysis = await analyzeSession(new ImageSession(image));
    bytes = values.overlay === undefined ? null : fs.readFileSync(filePath(file));
    type = image.format;
  } catch (error) {
    const named = namesFile(error);
    io.error(named ? failureText(error) : `${displayName(file)}: ${failureText(error)}`);
    return 1;
  }
  const report = publicAnalysis(analysis);
  await io.out(format === 'json' ? `${JSON.stringify(report)}\n` : textReport(report));
  if (values.overlay === undefined) return 0;
  try {
    writeOutput(values.overlay, analysisOverlay(bytes, type, analysis));
  } catch (error) {
    io.error(error.message);
    return 1;
  }
  return 0;
}

module.exports = { analyzeCommand, analyzeHelp };
