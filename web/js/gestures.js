// Pointer and keyboard-cursor gestures on the chart: a press, a move and a release at an
// image pixel go to the tool that is on; the middle button or Shift pans, the wheel zooms.
// A press also gives the chart the focus itself, so that a tool can hand it on.
export function bindPointer(app) {
  const canvas = app.view.canvas;
  const where = (event) => {
    const box = canvas.getBoundingClientRect();
    const screen = [event.clientX - box.left, event.clientY - box.top];
    return { screen, at: app.view.toPixel(...screen) };
  };
  canvas.addEventListener('mousedown', (event) => event.preventDefault());
  canvas.addEventListener('pointerdown', (event) => {
    if (!app.session) return;
    // The middle button pans here, not the browser's own scrolling.
    if (event.button === 1) event.preventDefault();
    canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(event.pointerId);
    const { screen, at } = where(event);
    app.store.keyboard = false;
    if (event.button === 1 || event.shiftKey) {
      app.store.set({ gesture: { kind: 'pan', last: screen } });
    } else app.store.tool.press(app, at, screen);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!app.session) return;
    const { screen, at } = where(event);
    app.store.keyboard = false;
    app.store.cursor = at;
    app.hover(screen, at);
    moveTo(app, at, screen);
  });
  canvas.addEventListener('pointerup', (event) => {
    if (app.session) release(app, where(event).at);
  });
  canvas.addEventListener('pointerleave', () => app.hideHover());
  canvas.addEventListener(
    'wheel',
    (event) => {
      event.preventDefault();
      app.view.zoomAt(Math.exp(-event.deltaY / 400), ...where(event).screen);
      app.redraw();
    },
    { passive: false },
  );
}

function moveTo(app, at, screen) {
  const g = app.store.gesture;
  if (g?.kind === 'pan') {
    if (!screen) return;
    app.view.panBy(screen[0] - g.last[0], screen[1] - g.last[1]);
    g.last = screen;
  } else if (g) app.store.tool.move(app, at);
  app.redraw();
}

function release(app, at) {
  const g = app.store.gesture;
  if (!g) return;
  if (g.kind === 'pan') return app.store.set({ gesture: null });
  app.store.tool.move(app, at);
  app.store.tool.release(app, at);
}

// The keyboard cursor: arrows move it, Enter clicks at it (a second Enter ends a drag
// or a rectangle). It starts at the image's centre.
export function keyboardCursor(app) {
  const { width, height } = app.session.image;
  return app.store.cursor ?? [Math.round(width / 2), Math.round(height / 2)];
}

export function moveCursor(app, dx, dy) {
  if (!app.session) return;
  const { width, height } = app.session.image;
  const [cx, cy] = keyboardCursor(app);
  const clamp = (v, hi) => Math.min(hi - 1, Math.max(0, Math.round(v)));
  const cursor = [clamp(cx + dx, width), clamp(cy + dy, height)];
  app.store.keyboard = true;
  app.store.cursor = cursor;
  app.view.reveal(...cursor);
  app.hover(app.view.toScreen(...cursor), cursor);
  moveTo(app, cursor, null);
}

export function clickAtCursor(app) {
  if (!app.session) return;
  const cursor = keyboardCursor(app);
  app.store.cursor = cursor;
  if (app.store.gesture) return release(app, cursor);
  app.store.tool.press(app, cursor, null);
}
