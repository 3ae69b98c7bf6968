'use strict';

// The evidence suite (samples/evidence): error bars, box plots, bands and stacked bars,
// each series digitized with only its colour (axes left in pixels: the scores are in
// pixel space) and scored against the drawn truth. A distance is a share of the axis
// span in pixels (the plot area's width for x, its height for y); the thresholds are
// those the targets name (1 % of the span).
const fs = require('node:fs');
const path = require('node:path');
const { digitize } = require('../..');

const directory = path.join(__dirname, '..', '..', 'samples', 'evidence');
const share = 0.01;

function loadEvidence(names = new Set()) {
  return fs
    .readdirSync(directory)
    .filter((f) => f.endsWith('.json'))
    .map((f) => ({
      ...JSON.parse(fs.readFileSync(path.join(directory, f), 'utf8')),
      file: path.join(directory, f),
    }))
    .filter((chart) => !names.size || names.has(chart.name));
}

function spans(chart) {
  const a = chart.plotArea;
  return { x: a.x1 - a.x0, y: a.y1 - a.y0 };
}

// The found point nearest a true centre, when within the threshold in x and in y.
function nearestCentre(result, px, py, span) {
  let best = -1;
  let distance = Infinity;
  for (let i = 0; i < result.pixelX.length; i++) {
    const dx = Math.abs(result.pixelX[i] - px);
    const dy = Math.abs(result.pixelY[i] - py);
    if (dx > share * span.x || dy > share * span.y) continue;
    if (Math.hypot(dx, dy) < distance) ((distance = Math.hypot(dx, dy)), (best = i));
  }
  return best;
}

const endFields = {
  lower: 'pixelLower',
  upper: 'pixelUpper',
  left: 'pixelLeft',
  right: 'pixelRight',
};

function scoreErrorBars(series, result, span) {
  const out = { centres: 0, matched: 0, ends: 0, endsWithin: 0 };
  for (const p of series.points) {
    out.centres++;
    const i = nearestCentre(result, p.px, p.py, span);
    if (i >= 0) out.matched++;
    for (const [key, field] of Object.entries(endFields)) {
      if (p[key] === undefined) continue;
      out.ends++;
      const limit = share * (key === 'lower' || key === 'upper' ? span.y : span.x);
      const found = i >= 0 && result[field] ? result[field][i] : NaN;
      if (Math.abs(found - p[key]) <= limit) out.endsWithin++;
    }
  }
  return out;
}

const fiveNumbers = ['min', 'q1', 'median', 'q3', 'max'];

function scoreBoxes(series, result, span) {
  const vertical = series.orientation === 'vertical';
  const along = vertical ? span.y : span.x;
  const across = vertical ? span.x : span.y;
  const out = { boxes: 0, fiveWithin: 0, means: 0, meansWithin: 0, tp: 0, fp: 0, fn: 0 };
  const found = result.pixelBoxes || [];
  for (const box of series.boxes) {
    out.boxes++;
    const m = found.find((b) => Math.abs(b.position - box.position) <= share * across);
    if (!m) {
      out.fn += box.outliers.length;
      continue;
    }
    if (fiveNumbers.every((k) => Math.abs(m[k] - box[k]) <= share * along)) out.fiveWithin++;
    if (box.mean !== null) {
      out.means++;
      if (Math.abs(m.mean - box.mean) <= share * along) out.meansWithin++;
    }
    const used = new Set();
    for (const o of box.outliers) {
      const j = Array.from(m.outliers).findIndex(
        (v, k) => !used.has(k) && Math.abs(v - o) <= share * along,
      );
      if (j >= 0) (used.add(j), out.tp++);
      else out.fn++;
    }
    out.fp += m.outliers.length - used.size;
  }
  out.fp += found.filter(
    (b) => !series.boxes.some((t) => Math.abs(b.position - t.position) <= share * across),
  ).length;
  return out;
}

// The truth's edges at column x, interpolated between the band's vertices.
function edgesAt(edges, x) {
  for (let k = 1; k < edges.length; k++) {
    const [x0, lo0, hi0] = edges[k - 1];
    const [x1, lo1, hi1] = edges[k];
    if (x < Math.min(x0, x1) || x > Math.max(x0, x1)) continue;
    const t = x1 === x0 ? 0 : (x - x0) / (x1 - x0);
    return [lo0 + t * (lo1 - lo0), hi0 + t * (hi1 - hi0)];
  }
  return null;
}

// The found edges at column x, interpolated between the nearest points on either side
// (as a caller reads a band between the points of its line), null beyond them.
function foundAt(points, x) {
  const after = points.findIndex((p) => p.x >= x);
  if (after < 0) return null;
  if (points[after].x === x || after === 0) return points[after].x - x <= 1 ? points[after] : null;
  const a = points[after - 1];
  const b = points[after];
  const t = (x - a.x) / (b.x - a.x);
  return { lower: a.lower + t * (b.lower - a.lower), upper: a.upper + t * (b.upper - a.upper) };
}

// Share of the line's x range (1-pixel columns) where both band edges lie within the
// threshold of the truth.
function scoreBand(series, result, span) {
  const xs = series.edges.map((e) => e[0]);
  const x0 = Math.ceil(Math.min(...xs));
  const x1 = Math.floor(Math.max(...xs));
  const points = result.pixelLower
    ? Array.from(result.pixelX, (x, i) => ({
        x,
        lower: result.pixelLower[i],
        upper: result.pixelUpper[i],
      })).sort((a, b) => a.x - b.x)
    : [];
  let columns = 0;
  let covered = 0;
  for (let x = x0; x <= x1; x++) {
    const truth = edgesAt(series.edges, x);
    if (!truth) continue;
    columns++;
    const found = foundAt(points, x);
    const limit = share * span.y;
    if (
      found &&
      Math.abs(found.lower - truth[0]) <= limit &&
      Math.abs(found.upper - truth[1]) <= limit
    ) {
      covered++;
    }
  }
  return { columns, covered };
}

// A segment's top and bottom run along y (along x on horizontal bars: px its right end,
// bottom its left end).
function scoreStacked(series, result, span) {
  const out = { segments: 0, within: 0 };
  const horizontal = series.orientation === 'horizontal';
  const [across, along] = horizontal ? ['pixelY', 'pixelX'] : ['pixelX', 'pixelY'];
  const [acrossSpan, alongSpan] = horizontal ? [span.y, span.x] : [span.x, span.y];
  for (const p of series.points) {
    out.segments++;
    const [at, end] = horizontal ? [p.py, p.px] : [p.px, p.py];
    for (let i = 0; i < result.pixelX.length; i++) {
      if (Math.abs(result[across][i] - at) > share * acrossSpan || !result.pixelBase) continue;
      const top = Math.abs(result[along][i] - end) <= share * alongSpan;
      const bottom = Math.abs(result.pixelBase[i] - p.bottom) <= share * alongSpan;
      if (top && bottom) {
        out.within++;
        break;
      }
    }
  }
  return out;
}

// Bars, and where the truth has the values printed on them, how many the OCR read right.
function scoreGrouped(series, result, span) {
  let matched = 0;
  let printedRead = 0;
  for (const p of series.points) {
    const i = nearestCentre(result, p.px, p.py, span);
    if (i >= 0) matched++;
    if (i >= 0 && p.printed !== undefined && result.printed?.[i] === p.printed) printedRead++;
  }
  const printed = series.points.filter((p) => p.printed !== undefined).length;
  return { bars: series.points.length, matched, found: result.pixelX.length, printed, printedRead };
}

const scorers = {
  errorbars: scoreErrorBars,
  boxes: scoreBoxes,
  band: scoreBand,
  stacked: scoreStacked,
  bars: scoreGrouped,
};

// One series of a chart against what digitize returned for its colour.
function scoreSeries(chart, series, result) {
  return scorers[series.kind](series, result, spans(chart));
}

async function runEvidence(charts) {
  const rows = [];
  for (const chart of charts) {
    for (const series of chart.series) {
      const file = path.join(directory, chart.image);
      const result = await digitize(file, { color: series.color, xAxis: null, yAxis: null });
      const score = scoreSeries(chart, series, result);
      rows.push({
        chart: chart.name,
        kind: series.kind,
        color: series.color,
        read: result.settings.kind,
        score,
      });
    }
  }
  return rows;
}

const percent = (a, b) => (b ? `${((100 * a) / b).toFixed(1)} %` : '-');

function rowText({ chart, kind, color, read, score: s }) {
  const head = `${chart.padEnd(26)} ${color} ${read.padEnd(13)}`;
  if (kind === 'errorbars')
    return `${head} centres ${s.matched}/${s.centres}, ends within 1 %: ${s.endsWithin}/${s.ends}`;
  if (kind === 'boxes') {
    const means = s.means ? `, means ${s.meansWithin}/${s.means}` : '';
    return `${head} five numbers within 1 %: ${s.fiveWithin}/${s.boxes}${means}, outliers tp ${s.tp} fp ${s.fp} fn ${s.fn}`;
  }
  if (kind === 'band')
    return `${head} both edges within 1 %: ${percent(s.covered, s.columns)} of ${s.columns} columns`;
  if (kind === 'stacked') return `${head} segments within 1 %: ${s.within}/${s.segments}`;
  const printed = s.printed ? `, printed values read ${s.printedRead}/${s.printed}` : '';
  return `${head} bars within 1 %: ${s.matched}/${s.bars} (${s.found} found)${printed}`;
}

const sum = (rows, kind, key) =>
  rows.filter((r) => r.kind === kind).reduce((total, r) => total + r.score[key], 0);

// The suite's figures, one per target, as numbers (the guard test reads them).
function evidenceSummary(rows) {
  const tp = sum(rows, 'boxes', 'tp');
  const fp = sum(rows, 'boxes', 'fp');
  const fn = sum(rows, 'boxes', 'fn');
  const columns = sum(rows, 'band', 'columns');
  return {
    whiskerEnds: sum(rows, 'errorbars', 'endsWithin') / sum(rows, 'errorbars', 'ends'),
    centresMatched: sum(rows, 'errorbars', 'matched') / sum(rows, 'errorbars', 'centres'),
    boxFiveNumbers: sum(rows, 'boxes', 'fiveWithin') / sum(rows, 'boxes', 'boxes'),
    boxMeans: sum(rows, 'boxes', 'meansWithin') / sum(rows, 'boxes', 'means'),
    outlierF1: tp ? (2 * tp) / (2 * tp + fp + fn) : 0,
    bandCoverage: columns ? sum(rows, 'band', 'covered') / columns : 0,
    bandsAtTarget: rows.filter(
      (r) => r.kind === 'band' && r.score.covered >= 0.95 * r.score.columns,
    ).length,
    bands: rows.filter((r) => r.kind === 'band').length,
    stackedSegments: sum(rows, 'stacked', 'within') / sum(rows, 'stacked', 'segments'),
    printedValues: sum(rows, 'bars', 'printedRead') / sum(rows, 'bars', 'printed'),
  };
}

function evidenceTable(rows) {
  const s = evidenceSummary(rows);
  const f = (v) => `${(100 * v).toFixed(1)} %`;
  return [
    ...rows.map(rowText),
    '',
    '| measure | target | measured |',
    '|---|---:|---:|',
    `| whisker ends within 1 % of the span | 95 % | ${f(s.whiskerEnds)} |`,
    `| centres matched to their marker or bar | 100 % | ${f(s.centresMatched)} |`,
    `| boxes with all five numbers within 1 % | 95 % | ${f(s.boxFiveNumbers)} |`,
    `| outliers F1 (within 1 %) | 0.95 | ${s.outlierF1.toFixed(3)} |`,
    `| mean markers within 1 % | - | ${f(s.boxMeans)} |`,
    `| band columns with both edges within 1 % | 95 % | ${f(s.bandCoverage)} (${s.bandsAtTarget} of ${s.bands} bands at 95 %) |`,
    `| stacked segments within 1 % | 100 % | ${f(s.stackedSegments)} |`,
    `| values printed on bars read right | - | ${f(s.printedValues)} |`,
  ].join('\n');
}

module.exports = { loadEvidence, scoreSeries, runEvidence, evidenceSummary, evidenceTable };
