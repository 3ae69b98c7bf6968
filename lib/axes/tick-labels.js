'use strict';

// Pairs each tick label box with its tick mark, or its gridline on a chart drawn without
// tick marks. Major ticks are the longest strokes along
// a spine (minor ticks are about half as long); the spines at either end stand for the
// ticks that fall on them. A label belongs to the major tick nearest its centre, within a
// third of the spacing between labels and about half its height; a label with no tick near it is placed at its own
// centre, which is only as exact as the text's alignment, and flagged.
//
// Raster renderers snap crisp strokes to the pixel grid: a stroke of odd width goes to the
// pixel centre at or after its true position (the tick at 73.3 is drawn on pixel 74), half
// a pixel late on average, while an even one lands on the nearest pixel border. When most
// ticks of a side sit on whole pixels they were snapped, and each moves back by half a pixel.
const sideNames = ['bottom', 'left', 'top', 'right'];

// Ticks point one way on a chart (out in one style, in in another); strokes the other way
// are bars or lines touching the spine. The direction with the longer strokes wins, and a
// direction whose strokes reach under 3 pixels has none; strokes of 2 pixels (ggplot2's
// ticks, 2.75 points, at 72 dpi) count only where three or more stand at equal steps, as
// ticks do: a stroke that short is as often a scan's grain or a marker's edge.
function majorTicks(ticks) {
  const long = longestTicks(ticks, 2);
  if (long.length) return long;
  return evenlySpaced(longestTicks(ticks, 1));
}

// The marks of the direction with the longest strokes past `shortest` pixels.
function longestTicks(ticks, shortest) {
  let best = { longest: shortest, marks: [] };
  for (const outward of [true, false]) {
    const own = ticks.filter((t) => t.outward === outward);
    const lengths = own.map((t) => t.length).sort((a, b) => b - a);
    // The longest length that at least two ticks reach: one long stroke is data.
    const longest = lengths.length >= 2 ? lengths[1] : 0;
    if (longest > best.longest)
      best = { longest, marks: own.filter((t) => t.length >= 0.8 * longest) };
  }
  return best.marks.map((t) => t.position).sort((a, b) => a - b);
}

// Gridlines stand for ticks only where they are evenly spaced, as major gridlines are (on a
// log axis too, a decade apart); a bar's edge or a straight stretch of a series is not.
function evenlySpaced(lines) {
  let best = [];
  for (let i = 0; i < lines.length; ++i) {
    for (let j = i + 1; j < lines.length; ++j) {
      const step = lines[j] - lines[i];
      if (step < 4) continue;
      const on = lines.filter((p) => {
        const k = Math.round((p - lines[i]) / step);
        return Math.abs(lines[i] + k * step - p) <= 1;
      });
      if (on.length > best.length) best = on;
    }
  }
  return best.length >= 3 ? best : [];
}

const onWholePixel = (p) => Math.abs(p - Math.round(p)) < 0.1;

function unsnapped(positions) {
  const whole = positions.filter(onWholePixel).length;
  if (positions.length === 0 || whole < 0.8 * positions.length) return positions;
  return positions.map((p) => (onWholePixel(p) ? p - 0.5 : p));
}

function endTicks(layout, side) {
  const across = side === 'bottom' || side === 'top' ? [1, 3] : [2, 0];
  return across
    .map((i) => layout.sides[i].spine)
    .filter((s) => s.found)
    .map((s) => s.centre);
}

// The opposite side of a frame: renderers that mirror ticks (gnuplot, lattice) draw them at
// the same positions there, where bars standing on this spine do not hide them.
const opposite = [2, 3, 0, 1];

function majorMarks(layout, sideIndex) {
  const own = majorTicks(layout.sides[sideIndex].ticks);
  return own.length ? own : majorTicks(layout.sides[opposite[sideIndex]].ticks);
}

function labelCentre(box, horizontal) {
  return horizontal ? (box.x0 + box.x1) / 2 : (box.y0 + box.y1) / 2;
}

// Where the labels of a side stand: its major tick marks or, without them, its evenly
// spaced gridlines, and the spines at either end.
function markPositions(layout, sideIndex) {
  const side = sideNames[sideIndex];
  const horizontal = side === 'bottom' || side === 'top';
  // Without tick marks the gridlines stand where the ticks would be.
  const majors = majorMarks(layout, sideIndex);
  const lines = evenlySpaced(horizontal ? layout.gridlines.x : layout.gridlines.y);
  return unsnapped([...(majors.length ? majors : lines), ...endTicks(layout, side)]);
}

const nearestGap = (marks, centre) => Math.min(...marks.map((m) => Math.abs(m - centre)));

// The words of one label along an x axis (Jan 2021) are text boxes of their own: two
// neighbours less than a glyph's height apart (a word space is under one) are one label
// when together they are centred on a mark, nearer than either alone, as a label is
// centred on its tick.
function joinedWords(boxes, marks) {
  if (marks.length === 0) return boxes;
  const centre = (b) => (b.x0 + b.x1) / 2;
  const out = [];
  for (const box of [...boxes].sort((a, b) => a.x0 - b.x0)) {
    const last = out[out.length - 1];
    const height = last ? Math.max(last.y1 - last.y0, box.y1 - box.y0) + 1 : 0;
    const both = last && {
      x0: last.x0,
      y0: Math.min(last.y0, box.y0),
      x1: box.x1,
      y1: Math.max(last.y1, box.y1),
    };
    const together = both && nearestGap(marks, centre(both));
    const apart = last && Math.min(nearestGap(marks, centre(last)), nearestGap(marks, centre(box)));
    if (last && box.x0 - last.x1 - 1 < height && together < apart && together <= height / 2) {
      out[out.length - 1] = both;
    } else {
      out.push(box);
    }
  }
  return out;
}

// The layout with the words of each x axis label joined into one box.
function withJoinedWords(layout) {
  const sides = layout.sides.map((s, i) =>
    sideNames[i] === 'bottom' || sideNames[i] === 'top'
      ? { ...s, labels: joinedWords(s.labels, markPositions(layout, i)) }
      : s,
  );
  return { ...layout, sides };
}

// Returns [{ pixel, box, onTick }] for one side, in order along it.
function labelledTicks(layout, sideIndex) {
  const side = sideNames[sideIndex];
  const { labels } = layout.sides[sideIndex];
  const horizontal = side === 'bottom' || side === 'top';
  const marks = markPositions(layout, sideIndex);
  const centres = labels.map((box) => labelCentre(box, horizontal));
  const gaps = centres.slice(1).map((c, i) => c - centres[i]);
  const spacing = gaps.length ? Math.min(...gaps) : Infinity;
  return labels.map((box, k) => {
    const centre = centres[k];
    // A label is centred on its tick to within a fraction of its height (a raised exponent
    // moves the centre of a y label).
    const reach = Math.max(3, Math.min(spacing / 3, 0.6 * (box.y1 - box.y0 + 1)));
    let nearest = null;
    for (const m of marks)
      if (nearest === null || Math.abs(m - centre) < Math.abs(nearest - centre)) nearest = m;
    const onTick = nearest !== null && Math.abs(nearest - centre) <= reach;
    return { pixel: onTick ? nearest : centre, box, onTick };
  });
}

module.exports = { labelledTicks, withJoinedWords, sideNames };
