'use strict';

// Help texts of the command, and the error that means "the command line is wrong"
// (exit code 2), as opposed to a file that could not be traced (exit code 1).
const { modes } = require('../modes');

class UsageError extends Error {
  constructor(message, command) {
    super(message);
    this.name = 'UsageError';
    this.command = command;
  }
}

const mainHelp = `Usage: plotsift <command> [options]

Commands:
  colors IMAGE       list the most frequent colours of a chart image
  trace IMAGE...     turn the pixels of one series colour into data points
  serve              a local page to digitize charts by eye

Run "plotsift <command> --help" for the options of a command, "plotsift --version"
for the version.
`;

const colorsHelp = `Usage: plotsift colors IMAGE [--top N]

Lists the most frequent colours of a PNG or JPEG image, most pixels first, with the
pixel count and the first pixel of that colour (x,y from the top-left corner), so
that a series colour can be picked for "plotsift trace --color".

Options:
  --top N        how many colours to list (default 10)
  -h, --help     show this help
`;

const traceHelp = `Usage: plotsift trace IMAGE... --color HEX --mode MODE [options]

Selects the pixels of one colour in a PNG or JPEG chart image (in row-major order),
groups them by the chart kind that MODE names and prints one data point per marker,
bar, blob or step corner, or a line of points along a curve.

Options:
  --project FILE.json    the calibration, series settings and regions saved by the
                         page ("plotsift serve"); flags given as well override it
  --color HEX            series colour, "#rrggbb" or "#rgb" (required)
  --tolerance T          largest Euclidean RGB distance from the colour (default 0)
  --mode MODE            chart kind and grouping method (required), one of:
                           ${modes.join('\n                           ')}
  --size S               size parameter in pixels, about the line thickness (default 1)
  --fraction F           cluster fraction (default 0.05; for curves 0.05 keeps every
                         point, 0.051 to 0.055 every 2nd to 16th)
  --region X0,Y0,X1,Y1   only pixels inside this rectangle (corners included)
  --x-axis PX1=V1,PX2=V2 two pixel columns and their data values
  --y-axis PY1=V1,PY2=V2 two pixel rows and their data values
  --log-x, --log-y       the axis is logarithmic (values must be positive)
  --format F             csv (default), tsv or json
  --sort x|y|none        order of the points: by data x (the default for markers,
                         vertical bars and blobs), by data y (horizontal bars), or
                         none: as traced (lines, step graphs, histograms)
  --overlay FILE.svg     also write the image with the points drawn on top
  --out FILE             write the points to FILE instead of standard output
  --out-dir DIR          write DIR/<image name>.<format> for each image (needed for
                         several images)
  --overlays             with --out-dir, also write DIR/<image name>.svg
  --jobs N               images traced in parallel (default: the number of cores)
  -h, --help             show this help

Without axes the points are pixel coordinates (y grows downward). Exit codes: 0 all
images traced, 1 an image could not be read or traced, 2 wrong command line.
`;

module.exports = { UsageError, mainHelp, colorsHelp, traceHelp };
