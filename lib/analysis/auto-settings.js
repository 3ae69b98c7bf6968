'use strict';

// Chooses the mode, size and fraction for one series mask from its statistics, and says
// why in one line per choice, so a person can check or override them. A plan holds the
// parts to trace: one part, or for markers joined by a line the markers (points) and
// then the stroke (curve), listed in that order as the points_curves modes list them.
const { largest, smallest } = require('../numbers');
const { median, barShape } = require('./shape-stats');
const { onBaseline } = require('./bar-plan');
const { cutBins } = require('./histogram-bins');
const { stepPixels } = require('./step-pixels');

const keepEveryPoint = 0.05;

function part(pixels, mode, size, fraction) {
  return { pixels, mode, size, fraction };
}

function barPlan(mask, inner, scene) {
  for (const vertical of [true, false]) {
    const span = vertical ? inner[3] - inner[1] + 1 : inner[2] - inner[0] + 1;
    const columns = onBaseline(mask.pixels, vertical, span, scene);
    const pixels = columns ? columns.pixels : mask.pixels;
    const shape = barShape(pixels, vertical, Math.max(6, 0.03 * span));
    if (!shape) continue;
    const stepped = shape.segments.filter((segment) => segment.levels > 1).length;
    const axis = vertical ? 'vertical' : 'horizontal';
    const base = `${shape.segments.length} solid ${axis} shape(s) on a common baseline at ${vertical ? 'y' : 'x'}=${shape.baseline}`;
    if (vertical && stepped > 0) {
      const bins = columns && cutBins(columns.spans);
      if (bins) return binsPlan(bins, `${base}, ${stepped} of them with several top levels`);
      return {
        kind: 'histogram',
        parts: [part(pixels, 'histogram', 1, keepEveryPoint)],
        reasons: [
          `mode histogram: ${base}, ${stepped} of them with several top levels (touching bars)`,
          'size 1: the finest strips, one pixel column each',
        ],
      };
    }
    const mode = vertical ? 'bar_vertical-fission' : 'bar_horizontal-fission';
    return {
      kind: `${axis} bars`,
      parts: [part(pixels, mode, 1, keepEveryPoint)],
      reasons: [
        `mode ${mode}: ${base}, each with one flat end (bars with gaps)`,
        'size 1: bars are whole shapes once occlusions are bridged',
      ],
    };
  }
  return null;
}

// Touching bars of one width cut apart at their edges, each bin read as one bar.
function binsPlan(bins, shape) {
  return {
    kind: 'histogram',
    parts: [part(bins.pixels, 'bar_vertical-fission', 1, keepEveryPoint)],
    reasons: [
      `mode bar_vertical-fission: ${shape} (touching bars): ${bins.bins} bins ${bins.binWidth} px wide, cut apart at their edges so neighbours of one height stay two bins`,
      'size 1: each bin is one whole shape once cut',
    ],
  };
}

// Dot clusters: most pixels sit in blobs several times the typical blob, or blobs come in
// tight groups. Either way one point a cluster is wanted, not one a dot.
function clusterPlan(mask, blobs) {
  if (blobs.length < 8) return null;
  const typical = median(blobs.map((blob) => blob.pixels));
  // A cluster of dots is roughly round and not solid: bars and lines are not clusters.
  const round = (blob) => {
    const w = blob.x1 - blob.x0 + 1;
    const h = blob.y1 - blob.y0 + 1;
    return Math.max(w, h) <= 2.5 * Math.min(w, h) && blob.pixels <= 0.9 * w * h;
  };
  const big = blobs.filter((blob) => blob.pixels >= 6 * typical && round(blob));
  const bigPixels = big.reduce((sum, blob) => sum + blob.pixels, 0);
  const total = blobs.reduce((sum, blob) => sum + blob.pixels, 0);
  if (big.length === 0 || bigPixels < 0.5 * total) return separateDotsPlan(mask, blobs);
  // Markers are alike and small; merged clouds of dots are not (a line broken up by JPEG
  // leaves its markers looking big beside the crumbs of the line).
  const areas = big.map((blob) => blob.pixels).sort((a, b) => a - b);
  const quartile = (q) => areas[Math.floor(q * (areas.length - 1))];
  const [x0, y0, x1, y1] = mask.box;
  const markerSized = quartile(0.5) < 0.001 * (x1 - x0 + 1) * (y1 - y0 + 1);
  if (big.length >= 4 && markerSized && quartile(0.75) <= 1.3 * quartile(0.25)) return null;
  const choice = mask.clusters;
  if (!choice) return null;
  return clusterParts(mask.pixels, choice, [
    `mode point_density: ${big.length} of ${blobs.length} blobs are over 6 times the median blob (${typical} px) and hold ${Math.round((100 * bigPixels) / total)} % of the pixels (clusters of dots)`,
  ]);
}

function separateDotsPlan(mask, blobs) {
  const groups = mask.dotGroups;
  if (!groups) return null;
  const { choice } = groups;
  const lone = groups.lone ? `; ${groups.lone} lone blob(s) beside them left out` : '';
  return clusterParts(groups.pixels, choice, [
    `mode point_density: ${blobs.length} separate dots in ${choice.clusters} tight groups of about ${groups.typical}, the gaps between groups ${Math.round(groups.choice.jump)} times those inside${lone}`,
  ]);
}

function clusterParts(pixels, choice, reasons) {
  return {
    kind: 'dot clusters',
    parts: [part(pixels, 'point_density', 1, choice.fraction)],
    reasons: [
      ...reasons,
      `fraction ${choice.fraction.toPrecision(4)}: cluster radius ${choice.radius.toFixed(1)} px, between the largest blob extent ${choice.extent.toFixed(1)} px and the smallest gap ${choice.gap.toFixed(1)} px`,
    ],
  };
}

// The step extraction walks strip by strip and collapses at a run of empty columns
// (where another series hides the line along its length), so the pixels are cut there
// into pieces, left to right, each in row-major order.
function columnPieces({ xs, ys }) {
  const columns = [...new Set(xs)].sort((a, b) => a - b);
  const starts = columns.filter((x, i) => i === 0 || x - columns[i - 1] > 2);
  if (starts.length < 2) return [{ xs, ys }];
  const pieceOf = (x) => {
    let lo = 0;
    let hi = starts.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= x) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  };
  const pieces = starts.map(() => ({ xs: [], ys: [] }));
  for (let i = 0; i < xs.length; i++) {
    const piece = pieces[pieceOf(xs[i])];
    piece.xs.push(xs[i]);
    piece.ys.push(ys[i]);
  }
  return pieces.map((p) => ({ xs: Float64Array.from(p.xs), ys: Float64Array.from(p.ys) }));
}

// The mask's runs along the axes and its dashes come measured from the native analysis.
function linePlan(mask, width, blobs, scene) {
  const runs = mask.axisRuns;
  const minRun = runs.minRun;
  const stepped = runs.share >= 0.85 && runs.verticalRuns >= 2 && runs.horizontalRuns >= 2;
  if (stepped) {
    const step = stepPixels(mask.pixels, blobs, scene, minRun, width);
    const pieces = columnPieces(step.pixels);
    const split =
      pieces.length > 1
        ? `; traced in ${pieces.length} pieces split where the line is hidden over whole columns`
        : '';
    return {
      kind: 'step line',
      parts: pieces.map((pixels) => part(pixels, 'step_size_graph', 1, keepEveryPoint)),
      reasons: [
        `mode step_size_graph: ${Math.round(100 * runs.share)} % of the pixels lie in straight horizontal or vertical runs, with ${runs.verticalRuns} risers${split}`,
        'size 1: strips one pixel column wide',
        `step pixels: ${step.strays} flat piece(s) apart from the line left out, ${step.filled} pixels hidden by other ink along a level filled, ${step.specks} pixels in no straight run left out`,
      ],
    };
  }
  const dashes = mask.dashes;
  const size = dashes ? dashes.size : 1;
  return {
    kind: dashes ? 'dashed line' : 'line',
    parts: [part(mask.pixels, 'curves-fission', size, keepEveryPoint)],
    reasons: [
      `mode curves-fission: a thin stroke ${width} px wide with no marker thicker than it`,
      dashes
        ? `size ${size}: joins dashes across their typical gap of ${dashes.gap} px (${dashes.pieces} pieces)`
        : 'size 1: joins pixels that touch, diagonals included',
      'fraction 0.05: keeps every point along the line',
    ],
  };
}

function pointCount({ xs }) {
  return xs.length;
}

// Each marker handed to the points extraction as its centroid: one point is always a
// solid marker, whatever its shape (a triangle or diamond fills too little of its box
// for the extraction's fill test), and cut overlaps stay apart.
function markerCentres(markerBlobs) {
  return {
    xs: Float64Array.from(markerBlobs, (b) => b.cx),
    ys: Float64Array.from(markerBlobs, (b) => b.cy),
  };
}

function markerPlan(mask, markerBlobs, width) {
  if (markerBlobs.length === 0) return null;
  const markerPixels = pointCount(mask.markers);
  const strokePixels = pointCount(mask.stroke);
  const xs = markerBlobs.map((blob) => blob.cx);
  const spread = largest(xs) - smallest(xs);
  const strokeLength = strokePixels / Math.max(1, width);
  const typical = median(markerBlobs.map((blob) => blob.pixels));
  const cut = mask.overlapsCut
    ? `, ${mask.overlapsCut} overlapping blob(s) cut by the marker area ${typical} px`
    : '';
  if (
    markerBlobs.length >= 2 &&
    strokeLength >= 0.5 * spread &&
    strokePixels > markerPixels * 0.1
  ) {
    return {
      kind: 'markers on a line',
      markersFirst: true,
      parts: [
        part(mask.markers, 'points-fission', 1, keepEveryPoint),
        part(mask.stroke, 'curves-fission', 1, keepEveryPoint),
      ],
      reasons: [
        `mode points_curves-fission: ${markerBlobs.length} markers thicker than the ${width} px stroke, joined by a line about ${Math.round(strokeLength)} px long${cut}`,
        'marker centroids traced with points-fission, the stroke that remains with curves-fission; markers first, then the line',
        'size 1, fraction 0.05: whole shapes, every point along the line',
      ],
    };
  }
  if (strokePixels > markerPixels) return null;
  return {
    kind: 'markers',
    parts: [part(markerCentres(markerBlobs), 'points-fission', 1, keepEveryPoint)],
    reasons: [
      `mode points-fission: ${markerBlobs.length} compact markers of about ${typical} px and no line between them${cut}`,
      'size 1: each marker is one whole shape',
    ],
  };
}

// mask: the native series result with blobs already decoded; inner: the plot box;
// scene: the image and its plot background, to tell occluders from background.
// mask.shapePixels, when the native analysis filled the insides of outlines (open markers,
// crosses, outlined or hatched bars), are the pixels the plan traces.
function chooseSettings(native, blobs, markerBlobs, inner, scene) {
  const mask = native.shapePixels ? { ...native, pixels: native.shapePixels } : native;
  if (pointCount(mask.pixels) === 0) {
    return { kind: 'none', parts: [], reasons: ['no pixel of the plot area has this colour'] };
  }
  const width = mask.strokeWidth;
  return (
    barPlan(mask, inner, scene) ||
    clusterPlan(mask, blobs) ||
    markerPlan(mask, markerBlobs, width) ||
    linePlan(mask, width, blobs, scene)
  );
}

module.exports = { chooseSettings };
