'use strict';

// Help texts of the command, and the error that means "the command line is wrong"
// (exit code 2), as opposed to a file that could not be traced (exit code 1).
const { modes } = require('../modes');
const { UsageError } = require('../errors');

const mainHelp = `Usage: plotsift <command> [options]

Commands:
  analyze IMAGE      find the plot area, gridlines, legend and series of a chart
  colors IMAGE       list the most frequent colours of a chart image
  trace IMAGE...     turn the pixels of one series colour into data points
  batch MANIFEST     trace every job of a JSON Lines manifest into a results file
  serve              a local page to digitize charts by eye

Run "plotsift <command> --help" for the options of a command, "plotsift --version"
for the version.
`;

const colorsHelp = `Usage: plotsift colors IMAGE [--top N]

Lists the most frequent colours of an image (PNG, JPEG, WebP, GIF, TIFF, AVIF or
SVG), most pixels first, with the pixel count and the first pixel of that colour (x,y
from the top-left corner), so that a series colour can be picked for "plotsift trace
--color".

Options:
  --top N        how many colours to list (default 10)
  -h, --help     show this help
`;

const traceHelp = `Usage: plotsift trace IMAGE... [--color HEX] [--mode MODE] [options]

Finds the series of a chart image (PNG, JPEG, WebP, GIF, TIFF, AVIF or SVG), groups
each series' pixels by its chart kind and prints one data point per marker, bar, blob
or step corner, or a line of points along a curve. With only the image, every series
found is printed with a series column; --color picks one. What is not given (the
selection, mode, size, fraction, axes) is chosen from the image.

Options:
  --project FILE.json    the calibration, series settings and regions saved by the
                         page ("plotsift serve"); flags given as well override it
  --color HEX            series colour, "#rrggbb" or "#rgb" (default: every series)
  --tolerance T          take exactly the pixels within this Euclidean RGB distance
                         of the colour (default: the colour model, which takes the
                         colour's anti-aliased and JPEG shades and bridges occluders)
  --mode MODE            chart kind and grouping method (default: chosen from the
                         series' shapes; "plotsift analyze" says why), one of:
                           ${modes.join('\n                           ')}
  --size S               size parameter in pixels, about the line thickness (default 1)
  --fraction F           cluster fraction (default 0.05; for curves 0.05 keeps every
                         point, 0.051 to 0.055 every 2nd to 16th)
  --region X0,Y0,X1,Y1   only pixels inside this rectangle (corners included)
  --x-axis PX1=V1,PX2=V2 two pixel columns and their data values; auto: read from
                         the tick labels (the default; stderr says what was read);
                         pixels: keep pixel coordinates
  --y-axis PY1=V1,PY2=V2 two pixel rows and their data values, auto or pixels
  --log-x, --log-y       the axis is logarithmic (values must be positive)
  --calibration-point PX,PY=X,Y
                         a pixel and its data values; three or four of them
                         calibrate both axes of a rotated or sheared scan (in
                         place of --x-axis and --y-axis)
  --format F             csv (default), tsv or json
  --sort x|y|none        order of the points: by data x (the default for markers,
                         vertical bars and blobs), by data y (horizontal bars), or
                         none: as traced (lines, step graphs, histograms)
  --at-x A:B:STEP|X1,X2  y at chosen x instead of the traced points, by linear
                         interpolation along x (for lines: NaN outside the trace)
  --overlay FILE.svg     also write the image with the points drawn on top
  --out FILE             write the points to FILE instead of standard output
  --out-dir DIR          write DIR/<image name>.<format> for each image (needed for
                         several images)
  --overlays             with --out-dir, also write DIR/<image name>.svg
  --jobs N               images traced at once (default: the number of cores; at
                         most one worker thread per core)
  --max-pixels N         refuse larger images before decoding them (default 100
                         megapixels)
  --fail-empty           exit with status 3 when an image gives no point
  -h, --help             show this help

Without axes the points are pixel coordinates (y grows downward). Files are written
whole or not at all. An image that gives no point says why on stderr. Exit codes: 0
all images traced, 1 an image could not be read or traced or an output not written,
2 wrong command line, 3 an image gave no point (with --fail-empty).
`;

const batchHelp = `Usage: plotsift batch MANIFEST.jsonl [--out RESULTS.jsonl] [options]

Traces every job of MANIFEST, one JSON object a line:
  {"image": "charts/a.png", "options": {"color": "#1f77b4", "mode": "curves-fission"}}
with the options of digitize (color, tolerance, mode, size, fraction, region, xAxis,
yAxis, logX, logY, maxPixels) and "sort" (x, y or none, as trace --sort). Image
paths are relative to the manifest's folder. Writes one JSON line a job, in job
order: {"index": 0, "image": ..., "points": [{"x": .., "y": ..}], "calibration":
{...}} or {"index": 0, "image": ..., "error": "why, in one line"}. A bad image or
a bad manifest line becomes an error line; the batch goes on.

Options:
  --out FILE      write the results to FILE (default standard output); each line is
                  written whole, once its job and all jobs before it are done
  --resume        keep the jobs already in --out FILE and append the others (a torn
                  last line from a killed run is done again)
  --shard I/N     only jobs I, I+N, I+2N, ... (0 <= I < N): N copies of the command,
                  one per shard, split a manifest between machines
  --jobs N        images traced at once (default: the number of cores)
  --project FILE  start every job from the settings of a project saved by the page
                  ("plotsift serve"); a job's own options win
  -h, --help      show this help

Exit codes: 0 every job traced, 1 a job has an error line or the results could not
be written, 2 wrong command line or a results file that does not fit the manifest.
`;

module.exports = { UsageError, mainHelp, colorsHelp, traceHelp, batchHelp };
