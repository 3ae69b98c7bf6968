// Keyboard shortcuts (listed in the page's help dialog). They act only when the chart
// has the focus (or nothing has): every field, button and list takes its own keys.
// Undo and redo act anywhere but in a text field, which has its own.
const $ = (selector) => document.querySelector(selector);

const isTyping = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName)) &&
  !['checkbox', 'range', 'file', 'button'].includes(target.type);

import { exportPoints, copyTable, saveProject } from './files.js';
import { moveCursor, clickAtCursor } from './gestures.js';

export function bindKeys(app) {
  const letters = {
    o: () => $('#open-file').click(),
    v: () => app.setTool('edit'),
    a: () => app.setTool('add'),
    i: () => app.setTool('pick'),
    r: () => app.setTool('include'),
    R: () => app.clearRegions(),
    x: () => app.setTool('exclude'),
    b: () => app.setTool('erase'),
    m: () => app.setTool('pen'),
    1: () => placeMark(app, 0),
    2: () => placeMark(app, 1),
    3: () => placeMark(app, 2),
    4: () => placeMark(app, 3),
    n: () => app.selectStep(1),
    p: () => app.selectStep(-1),
    e: () => exportPoints(app, 'csv'),
    E: () => exportPoints(app, 'csv', true),
    j: () => exportPoints(app, 'json'),
    J: () => exportPoints(app, 'json', true),
    c: () => copyTable(app),
    s: () => saveProject(app),
    '[': () => app.stepSeries(-1),
    ']': () => app.stepSeries(1),
    l: () => $('#load-project').click(),
    '?': () => $('#help').showModal(),
    '+': () => zoom(app, 1.25),
    '=': () => zoom(app, 1.25),
    '-': () => zoom(app, 0.8),
    0: () => {
      app.view.fit();
      app.redraw();
    },
    Delete: () => app.deletePoint(),
    Backspace: () => app.deletePoint(),
    Escape: () => app.setTool('edit'),
  };
  const arrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

  document.addEventListener('keydown', (event) => {
    const modifier = event.ctrlKey || event.metaKey;
    if (modifier && event.key.toLowerCase() === 'z' && !isTyping(event.target)) {
      event.preventDefault();
      if (event.shiftKey) app.redo();
      else app.undo();
      return;
    }
    if (modifier && event.key.toLowerCase() === 'y' && !isTyping(event.target)) {
      event.preventDefault();
      app.redo();
      return;
    }
    const onChart = event.target === app.view.canvas;
    if (modifier || event.altKey || !(onChart || event.target === document.body)) return;
    if (onChart && arrows[event.key]) {
      event.preventDefault();
      const step = event.shiftKey ? 10 : 1;
      moveCursor(app, arrows[event.key][0] * step, arrows[event.key][1] * step);
      return;
    }
    if (onChart && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      clickAtCursor(app);
      return;
    }
    const action = letters[event.key];
    if (!action) return;
    event.preventDefault();
    action();
  });
}

// Keys 1 to 4 place X1, X2, Y1, Y2, or P1 to P4 when the axes are calibrated by points.
const axisMarks = ['x0', 'x1', 'y0', 'y1'];

function placeMark(app, index) {
  app.setTool(`place:${app.document.axes.byPoints ? `p${index}` : axisMarks[index]}`);
}

function zoom(app, factor) {
  const canvas = app.view.canvas;
  const at = app.store.cursor
    ? app.view.toScreen(...app.store.cursor)
    : [canvas.clientWidth / 2, canvas.clientHeight / 2];
  app.view.zoomAt(factor, ...at);
  app.redraw();
}
