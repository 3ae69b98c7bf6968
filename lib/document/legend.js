'use strict';

// Legend entries of a vector chart: a line of text with a small sample drawn just
// before it (or just after it, as gnuplot places its key), on the text's middle; the
// sample's colour names the series.
//
// In:  text lines (words.js lines) that are not numbers, the drawing's paths, the
//      panel's frame.
// Out: { entries: [{ name, color, box }], box } (box null without entries).
// Cost: lines x subpaths near the panel.
const { boxOfPoints, rectangle } = require('./shapes');

// A sample is at most four ems long and 2.2 ems high (a ggplot2 key is a square of
// 1.96 ems), and stands at most three ems from its text (matplotlib: 0.8 em; R: 0.5
// em; gnuplot: 1 em after).
const sampleLength = 4;
const sampleHeight = 2.2;
const sampleReach = 3;

function samplesNear(line, units) {
  const em = line.size;
  const middle = (line.box[1] + line.box[3]) / 2;
  let best = null;
  for (const u of units) {
    const [x0, y0, x1, y1] = u.box;
    if (x1 - x0 > sampleLength * em || y1 - y0 > sampleHeight * em) continue;
    if (Math.abs((y0 + y1) / 2 - middle) > 0.5 * em) continue;
    const before = line.box[0] - x1;
    const after = x0 - line.box[2];
    const gap =
      before >= -0.1 * em && before <= sampleReach * em
        ? before
        : after >= -0.1 * em && after <= sampleReach * em
          ? after
          : null;
    if (gap === null) continue;
    if (best === null || gap < best.gap) best = { unit: u, gap };
  }
  return best && best.unit;
}

function unitsOf(paths) {
  const units = [];
  for (const path of paths) {
    if (path.inText) continue;
    for (const subpath of path.subpaths) {
      const color = path.fill ?? path.stroke;
      units.push({
        path,
        subpath,
        box: boxOfPoints(subpath.points),
        color,
        stroke: path.stroke,
        fill: path.fill,
      });
    }
  }
  return units;
}

// A sample never touches the panel's frame (ticks and axis lines do).
function onFrame(box, frame, em) {
  const near = (a, b) => Math.abs(a - b) <= 1e-3 * em;
  return box.some(
    (v, i) => near(v, frame[i % 2 === 0 ? 0 : 1]) || near(v, frame[i % 2 === 0 ? 2 : 3]),
  );
}

// colors: when given, only samples of these colours count (the series' own, once
// they are known: a key drawn on a grey square is then read by its coloured sample).
function findLegend(textLines, paths, frame, colors = null) {
  const em = textLines.length ? Math.max(...textLines.map((l) => l.size)) : 0;
  const units = unitsOf(paths).filter((u) => !(u.fill === '#ffffff' && u.stroke === null));
  const samples = units.filter(
    (u) => !(frame && onFrame(u.box, frame, em)) && (colors === null || colors.has(u.color)),
  );
  const entries = [];
  for (const line of textLines) {
    if (line.angle !== 0) continue;
    const sample = samplesNear(line, samples);
    if (!sample) continue;
    const box = [
      Math.min(line.box[0], sample.box[0]),
      Math.min(line.box[1], sample.box[1]),
      Math.max(line.box[2], sample.box[2]),
      Math.max(line.box[3], sample.box[3]),
    ];
    const color =
      sample.subpath.closed || sample.subpath.curved
        ? (sample.fill ?? sample.stroke)
        : (sample.stroke ?? sample.fill);
    entries.push({ name: line.text, color, box, size: line.size });
  }
  if (!entries.length) return { entries, box: null };
  const entryEm = Math.max(...entries.map((e) => e.size));
  const box = [
    Math.min(...entries.map((e) => e.box[0])) - 0.3 * entryEm,
    Math.min(...entries.map((e) => e.box[1])) - 0.3 * entryEm,
    Math.max(...entries.map((e) => e.box[2])) + 0.3 * entryEm,
    Math.max(...entries.map((e) => e.box[3])) + 0.3 * entryEm,
  ];
  return { entries: entries.map(({ size: _s, ...e }) => e), box: framed(box, units) };
}

// The legend's own frame, when one is drawn round the entries (at most four times
// their area), takes in all that is inside it.
function framed(box, units) {
  const area = (b) => (b[2] - b[0]) * (b[3] - b[1]);
  let best = box;
  for (const u of units) {
    const r = rectangle(u.subpath) ?? (u.subpath.curved && u.subpath.closed ? u.box : null);
    if (!r || r[0] > box[0] || r[1] > box[1] || r[2] < box[2] || r[3] < box[3]) continue;
    if (area(r) <= 4 * area(box) && (best === box || area(r) < area(best))) best = r;
  }
  return best;
}

module.exports = { findLegend, unitsOf };
