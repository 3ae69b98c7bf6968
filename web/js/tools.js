// The tools of the chart, one small object each: what a press, a move and a release do
// at an image pixel, and the hint the status line shows while the tool is on.
import { evidenceDrag } from './evidence.js';

const round2 = (v) => Math.round(v * 100) / 100;

function rectangleTool(id, hint, apply) {
  return {
    id,
    hint,
    press(app, at) {
      const start = at.map(Math.round);
      app.store.set({ gesture: { kind: 'rect', rectKind: id, start, rect: [...start, ...start] } });
    },
    move(app, at) {
      const g = app.store.gesture;
      const [x, y] = at.map(Math.round);
      const [x0, y0] = g.start;
      g.rect = [Math.min(x0, x), Math.min(y0, y), Math.max(x0, x), Math.max(y0, y)];
    },
    release(app) {
      const { rect } = app.store.gesture;
      app.store.set({ gesture: null });
      apply(app, rect);
      app.setTool('edit');
    },
  };
}

const edit = {
  id: 'edit',
  hint: null,
  // A whisker end or box edge under the pointer is dragged along its axis, else a point;
  // a press elsewhere pans the view.
  press(app, at, screen) {
    if (screen && evidenceDrag.press(app, screen)) return;
    const hit = screen ? app.hitPoint(...screen) : app.nearestToPixel(at);
    if (screen && hit < 0) return app.store.set({ gesture: { kind: 'pan', last: screen } });
    const to = app.points()?.[hit]?.map(round2);
    app.store.set({ selected: hit, gesture: hit < 0 ? null : { kind: 'drag', index: hit, to } });
  },
  move(app, at) {
    if (app.store.gesture.kind === 'evidence') return evidenceDrag.move(app, at);
    app.store.gesture.to = at.map(round2);
  },
  release(app) {
    if (app.store.gesture.kind === 'evidence') return evidenceDrag.release(app);
    const { index, to } = app.store.gesture;
    app.store.set({ gesture: null });
    app.editPoints(`move point ${index + 1}`, (points) => (points[index] = to));
  },
};

const add = {
  id: 'add',
  hint: 'Click to add a point.',
  press(app, at) {
    app.addPoint(at.map(round2));
  },
};

const pick = {
  id: 'pick',
  hint: 'Click the series to take its colour.',
  press(app, at) {
    app.pickColor(at);
    app.setTool('edit');
  },
};

const include = rectangleTool(
  'include',
  'Drag a rectangle: only its pixels are traced.',
  (app, rect) => app.changeSeries('region', (series) => (series.region = rect)),
);

const exclude = rectangleTool(
  'exclude',
  'Drag a rectangle whose pixels are left out.',
  (app, rect) => app.changeSeries('exclusion', (series) => series.exclude.push(rect)),
);

// A square brush of the size chosen, dragged over pixels: each dab is a rectangle of
// the series' list (exclude for the eraser, include for the mask pen), so the command's
// --project replays the same pixels; dabs half a brush apart keep a drag's trail whole.
function brushTool(id, list, hint) {
  return {
    id,
    hint,
    press(app, at) {
      app.store.set({ gesture: { kind: 'brush', list, rects: [], last: null } });
      this.move(app, at);
    },
    move(app, at) {
      const g = app.store.gesture;
      const size = app.eraserSize();
      const step = Math.max(1, size / 2);
      const [x, y] = at;
      const from = g.last ?? at;
      const count = Math.max(1, Math.ceil(Math.hypot(x - from[0], y - from[1]) / step));
      for (let i = 1; i <= count; i++) {
        const [cx, cy] = [
          from[0] + ((x - from[0]) * i) / count,
          from[1] + ((y - from[1]) * i) / count,
        ];
        const half = (size - 1) / 2;
        const rect = [cx - half, cy - half, cx + half, cy + half].map(Math.round);
        const previous = g.rects.at(-1);
        if (!previous || rect.some((v, k) => v !== previous[k])) g.rects.push(rect);
      }
      g.last = at;
    },
    release(app) {
      const { rects } = app.store.gesture;
      app.store.set({ gesture: null });
      app.brushRects(list, rects);
    },
  };
}

const erase = brushTool(
  'erase',
  'exclude',
  'Drag over the pixels to leave out of the series (size beside the tool).',
);

const pen = brushTool(
  'pen',
  'include',
  'Drag over the pixels to add to the series (size beside the tool).',
);

// Places one calibration mark, then hands the focus to the field of its value.
function placeTool(axis, index) {
  const name = `${axis.toUpperCase()}${index + 1}`;
  return {
    id: `place:${axis}${index}`,
    hint: `Click the ${name} point on the axis.`,
    press(app, at) {
      app.placeMark(axis, index, at.map(Math.round));
      app.setTool('edit');
      const field = document.querySelector(`#${axis}${index}-value`);
      field.focus();
      field.select();
    },
  };
}

// Places one point of known value, then hands the focus to the field of its x value.
function placePointTool(index) {
  return {
    id: `place:p${index}`,
    hint: `Click P${index + 1}, a point whose x and y you know (a corner of the plot area, a gridline crossing).`,
    press(app, at) {
      app.placePoint(index, at.map(round2));
      app.setTool('edit');
      const field = document.querySelector(`#p${index}-x`);
      field.focus();
      field.select();
    },
  };
}

export const tools = Object.fromEntries(
  [
    edit,
    add,
    pick,
    include,
    exclude,
    erase,
    pen,
    ...['x', 'y'].flatMap((axis) => [0, 1].map((i) => placeTool(axis, i))),
    ...[0, 1, 2, 3].map(placePointTool),
  ].map((tool) => [tool.id, tool]),
);
