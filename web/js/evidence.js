// The evidence a trace carries (whisker ends, box edges) as handles on the chart: each is
// a pixel that a person may drag along the axis its value is read on. A series keeps its
// moved handles as { "field:index": pixel } (series.evidence); the export maps each
// through the page's axes and leaves every other value as the server read it.
import { whiskerEnds as pointEnds, boxEdges, handleKey } from './shared/moved-evidence.js';

function boxHandles(trace, edits) {
  const axis = trace.boxOrientation === 'horizontal' ? 'x' : 'y';
  const at = (position, v) => (axis === 'y' ? [position, v] : [v, position]);
  return trace.pixelBoxes.flatMap((box, index) =>
    boxEdges
      .map((field) => ({ field, v: edits[handleKey(field, index)] ?? box[field] }))
      .filter(({ v }) => Number.isFinite(v))
      .map(({ field, v }) => ({
        key: handleKey(field, index),
        field,
        index,
        axis,
        at: at(box.position, v),
      })),
  );
}

function pointHandles(trace, edits) {
  return pointEnds
    .filter(({ pixel }) => trace[pixel])
    .flatMap(({ field, pixel, axis }) =>
      trace[pixel].flatMap((read, index) => {
        const v = edits[handleKey(field, index)] ?? read;
        if (!Number.isFinite(v)) return [];
        const centre = [trace.pixelX[index], trace.pixelY[index]];
        const at = axis === 'y' ? [centre[0], v] : [v, centre[1]];
        return [{ key: handleKey(field, index), field, index, axis, at, centre }];
      }),
    );
}

// trace: the server's trace (pixel fields); edits: series.evidence. Handles in pixels.
export function evidenceHandles(trace, edits) {
  if (!trace?.pixelX) return [];
  if (trace.pixelBoxes) return boxHandles(trace, edits ?? {});
  return pointHandles(trace, edits ?? {});
}

// The handle nearest to screen point (sx, sy) within radius, or null.
export function nearestHandle(handles, sx, sy, toScreen, radius = 6) {
  let best = null;
  let bestDistance = radius;
  for (const handle of handles) {
    const [x, y] = toScreen(...handle.at);
    const d = Math.hypot(x - sx, y - sy);
    if (d <= bestDistance) {
      best = handle;
      bestDistance = d;
    }
  }
  return best;
}

// The handles with the one being dragged at its new place.
export function draggedHandles(handles, gesture) {
  if (gesture?.kind !== 'evidence') return handles;
  return handles.map((h) => {
    if (h.key !== gesture.key) return h;
    const at = h.axis === 'y' ? [h.at[0], gesture.to] : [gesture.to, h.at[1]];
    return { ...h, at };
  });
}

// The value on `axis` of the pixel at `along` on it and `across` on the other axis.
function valueAlong(map, axis, along, across) {
  return axis === 'y' ? map.at(across, along)[1] : map.at(along, across)[0];
}

// carried: the trace's evidence in data units ({ lower?, upper?, ..., boxes? }); the moved
// handles replace their values, through the axis each is read on.
export function editedEvidence(carried, trace, edits, map) {
  const moved = Object.entries(edits ?? {});
  if (moved.length === 0) return carried;
  const out = { ...carried };
  if (out.boxes) out.boxes = out.boxes.map((box) => ({ ...box }));
  for (const [key, pixel] of moved) {
    const [field, at] = key.split(':');
    const index = Number(at);
    // The moved end keeps the other coordinate of what it belongs to (the box's position,
    // the point's centre), so a calibration of both coordinates at once maps it right.
    if (out.boxes) {
      const axis = trace.boxOrientation === 'horizontal' ? 'x' : 'y';
      const { position } = trace.pixelBoxes[index];
      out.boxes[index][field] = valueAlong(map, axis, pixel, position);
    } else {
      const { axis } = pointEnds.find((end) => end.field === field);
      const across = axis === 'y' ? trace.pixelX[index] : trace.pixelY[index];
      out[field] = Array.from(out[field]);
      out[field][index] = valueAlong(map, axis, pixel, across);
    }
  }
  return out;
}

const evidenceColor = '#d0007a';

function strokeCap(ctx, [sx, sy], axis, half) {
  ctx.beginPath();
  if (axis === 'y') {
    ctx.moveTo(sx - half, sy);
    ctx.lineTo(sx + half, sy);
  } else {
    ctx.moveTo(sx, sy - half);
    ctx.lineTo(sx, sy + half);
  }
  ctx.stroke();
}

function strokeLine(ctx, from, to) {
  ctx.beginPath();
  ctx.moveTo(...from);
  ctx.lineTo(...to);
  ctx.stroke();
}

// A box from its handles: the body q1..q3 across its width, the median, the whiskers.
function drawBox(ctx, toScreen, handles, box, scale) {
  const edge = Object.fromEntries(handles.map((h) => [h.field, h]));
  const { axis } = handles[0];
  const half = (box.width * scale) / 2;
  const across = (h, d) => {
    const [sx, sy] = toScreen(...h.at);
    return axis === 'y' ? [sx + d, sy] : [sx, sy + d];
  };
  if (edge.q1 && edge.q3) {
    const [a, b] = [across(edge.q1, -half), across(edge.q3, half)];
    ctx.strokeRect(a[0], a[1], b[0] - a[0], b[1] - a[1]);
  }
  if (edge.median) strokeLine(ctx, across(edge.median, -half), across(edge.median, half));
  for (const [end, from] of [
    ['min', 'q1'],
    ['max', 'q3'],
  ]) {
    if (!edge[end] || !edge[from]) continue;
    strokeLine(ctx, across(edge[from], 0), across(edge[end], 0));
    strokeCap(ctx, toScreen(...edge[end].at), axis, half / 2);
  }
}

// handles: as drawn (draggedHandles); trace: for the boxes' widths; selected: a key.
export function drawEvidence(ctx, view, { handles, trace, selected }) {
  if (handles.length === 0) return;
  const toScreen = (px, py) => view.toScreen(px, py);
  ctx.save();
  ctx.strokeStyle = evidenceColor;
  ctx.lineWidth = 1.5;
  if (trace.pixelBoxes) {
    trace.pixelBoxes.forEach((box, index) => {
      const own = handles.filter((h) => h.index === index);
      if (own.length) drawBox(ctx, toScreen, own, box, view.scale);
    });
  } else {
    for (const h of handles) {
      strokeLine(ctx, toScreen(...h.centre), toScreen(...h.at));
      strokeCap(ctx, toScreen(...h.at), h.axis, 6);
    }
  }
  for (const h of handles) {
    const [sx, sy] = toScreen(...h.at);
    ctx.fillStyle = h.key === selected ? '#ffb000' : evidenceColor;
    ctx.fillRect(sx - 3, sy - 3, 6, 6);
  }
  ctx.restore();
}

// The edit tool's part for the evidence: a press on a handle drags it along its axis.
export const evidenceDrag = {
  press(app, screen) {
    const handle = nearestHandle(app.evidenceHandles(), ...screen, (px, py) =>
      app.view.toScreen(px, py),
    );
    if (!handle) return false;
    const to = handle.at[handle.axis === 'y' ? 1 : 0];
    app.store.set({ gesture: { kind: 'evidence', key: handle.key, axis: handle.axis, to } });
    return true;
  },
  move(app, at) {
    const g = app.store.gesture;
    g.to = Math.round(at[g.axis === 'y' ? 1 : 0] * 100) / 100;
  },
  release(app) {
    const { key, to } = app.store.gesture;
    app.store.set({ gesture: null });
    app.moveEvidence(key, to);
  },
};
