'use strict';

// Whisker ends and box edges moved by hand, for the page and the command alike (this
// folder is served to the page as ES modules; its files require nothing). A series keeps
// its moved values as { "field:index": pixel }: a whisker end of a point or an edge of a
// box, the point's (or box's) place in the order the trace prints them, and the pixel it
// was moved to along the axis its value is read on.
const whiskerEnds = Object.freeze([
  Object.freeze({ field: 'lower', pixel: 'pixelLower', axis: 'y' }),
  Object.freeze({ field: 'upper', pixel: 'pixelUpper', axis: 'y' }),
  Object.freeze({ field: 'left', pixel: 'pixelLeft', axis: 'x' }),
  Object.freeze({ field: 'right', pixel: 'pixelRight', axis: 'x' }),
]);
const boxEdges = Object.freeze(['min', 'q1', 'median', 'q3', 'max']);

function handleKey(field, index) {
  return `${field}:${index}`;
}

// { field, index } of a key, or null where it names no value a person can move.
function parseHandleKey(key) {
  const match = /^([a-z0-9]+):(0|[1-9][0-9]{0,8})$/.exec(key);
  if (!match) return null;
  const field = match[1];
  const known = boxEdges.includes(field) || whiskerEnds.some((end) => end.field === field);
  return known ? { field, index: Number(match[2]) } : null;
}

// The trace (its pixel fields: pixelLower..., pixelBoxes) with the moved pixels in place
// of the read ones: { trace, missing }, missing the first key whose value the trace did
// not read (no such point or box, or that end not drawn), else null.
function withMovedPixels(trace, moved) {
  const out = { ...trace };
  if (trace.pixelBoxes) out.pixelBoxes = trace.pixelBoxes.map((box) => ({ ...box }));
  for (const [key, pixel] of Object.entries(moved)) {
    const { field, index } = parseHandleKey(key);
    const end = whiskerEnds.find((e) => e.field === field);
    const list = out.pixelBoxes ? null : end && out[end.pixel];
    const box = out.pixelBoxes && boxEdges.includes(field) ? out.pixelBoxes[index] : null;
    const read = box ? box[field] : list ? list[index] : undefined;
    if (!Number.isFinite(read)) return { trace, missing: key };
    if (box) box[field] = pixel;
    else {
      if (list === trace[end.pixel]) out[end.pixel] = Float64Array.from(list);
      out[end.pixel][index] = pixel;
    }
  }
  return { trace: out, missing: null };
}

module.exports = { whiskerEnds, boxEdges, handleKey, parseHandleKey, withMovedPixels };
