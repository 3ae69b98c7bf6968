// The page: one chart, one series at a time. State changes go through the history
// (undo/redo); a change of the series, the region or the axes retraces on the server,
// while the preview mask is worked out here on the decoded pixels at once.
import * as api from './api.js';
import { View } from './view.js';
import { History } from './history.js';
import { selectionMask, paintMask } from './selection.js';
import { mappings } from './calibration.js';
import { toCsv, toJson, download } from './export.js';
import { toProject, fromProject } from './project.js';
import { insertPoint, orderPoints, nearestPoint } from './points.js';
import { Panel } from './panel.js';
import { bindKeys } from './keys.js';

const blank = {
  axes: { x: [null, null], y: [null, null], logX: false, logY: false },
  series: {
    color: '#000000',
    tolerance: 0,
    mode: 'curves-fission',
    size: 1,
    fraction: 0.05,
    sort: 'none',
  },
  region: null,
  exclude: [],
  points: null,
};

const $ = (selector) => document.querySelector(selector);

const describeAxis = (read) =>
  `${read.scale} from ${read.confidence.ticksUsed} labelled ticks` +
  (read.residual === undefined ? '' : `, residual ${read.residual.toFixed(1)} px`);

class App {
  constructor(sessionInfo) {
    this.modes = sessionInfo.modes;
    this.view = new View($('#view'), $('#magnifier'));
    this.history = new History(structuredClone(blank));
    this.image = null;
    this.tool = 'edit';
    this.selected = -1;
    this.gesture = null;
    this.cursor = null;
    this.keyboard = false;
    this.traceGeneration = 0;
    this.tracing = false;
    this.pendingSince = null;
    this.timing = null;
    this.panel = new Panel(this);
    this.bindPointer();
    bindKeys(this);
    this.bindFiles();
    new ResizeObserver(() => {
      this.view.resize();
      this.redraw();
    }).observe($('#view'));
    this.render();
  }

  get state() {
    return this.history.current;
  }

  get map() {
    return mappings(this.state.axes);
  }

  // Applies a change as one undo step; `key` folds repeated changes of one control.
  commit(change, { key = null, retrace = false } = {}) {
    this.history.commit(change, key);
    if (retrace) this.retrace();
    this.render();
  }

  undo() {
    this.history.undo();
    this.selected = -1;
    this.render();
  }

  redo() {
    this.history.redo();
    this.selected = -1;
    this.render();
  }

  setTool(tool) {
    this.tool = tool;
    this.gesture = null;
    this.panel.showTool(tool);
    this.redraw();
  }

  // --- images -------------------------------------------------------------------------

  // A new image starts from nothing of the last one: its own axes (read from it), its
  // own series and settings, no region, edits, notes or magnifier.
  async openImage(blob, name) {
    this.panel.status(`opening ${name}…`);
    const started = performance.now();
    try {
      const info = await api.sendImage(blob, name);
      const data = await api.imagePixels(info.id);
      this.image = { ...info, name, data };
      this.timing = null;
      this.analysis = null;
      this.axesRead = null;
      this.autoMask = null;
      this.maskKey = null;
      this.selected = -1;
      this.gesture = null;
      this.cursor = null;
      this.seriesTouched = false;
      this.view.setImage(this.image);
      this.view.hideMagnifier();
      this.history = new History(structuredClone(blank));
      this.panel.clearImageNotes();
      $('#drop-hint').hidden = true;
      this.panel.showSwatches(info.colors);
      const ms = Math.round(performance.now() - started);
      this.panel.status(
        `${name}: ${info.width} × ${info.height} ${info.format}, opened in ${ms} ms`,
      );
      this.retrace();
      this.render();
      $('#view').focus();
      this.readAxes();
      this.analyze();
    } catch (error) {
      this.panel.status(error.message, true);
    }
  }

  // One of the server's readings of the open image; null when it failed or another image
  // was opened meanwhile. The body's data attribute tells how far it got.
  async reading(what, failure) {
    const image = this.image;
    document.body.dataset[what] = 'running';
    try {
      const read = await api.readImage(what, image.id);
      return image === this.image ? read : null;
    } catch (error) {
      document.body.dataset[what] = 'failed';
      this.panel.status(`${failure}: ${error.message}`, true);
      return null;
    }
  }

  // The axes read from the image: shown as ticks on the chart, and used for each axis
  // that is read confidently and has no marks of the user's yet (one undo step).
  async readAxes() {
    const image = this.image;
    this.axesRead = null;
    const read = await this.reading('axes', 'the axes could not be read');
    if (!read) return;
    this.axesRead = read;
    const frame = read.frame ?? { x0: 0, y1: image.height - 1 };
    const usable = (axis) =>
      read[axis]?.confident && read[axis].calibration && this.state.axes[axis].every((m) => !m);
    const found = ['x', 'y'].filter(usable);
    if (found.length) {
      this.changeAxes((axes) => {
        for (const axis of found) {
          const { calibration, scale } = read[axis];
          axes[axis] = calibration.map(([pixel, value]) => ({
            at: axis === 'x' ? [pixel, frame.y1] : [frame.x0, pixel],
            value,
          }));
          axes[`log${axis.toUpperCase()}`] = scale === 'log';
          axes.auto = { ...axes.auto, [axis]: describeAxis(read[axis]) };
        }
      });
    } else this.redraw();
    document.body.dataset.axes = found.length ? `read ${found.join(' ')}` : 'not read';
  }

  // The series the analysis finds become the swatches; the first one, with the settings
  // suggested for it, is taken unless the series was already chosen by hand.
  async analyze() {
    const analysis = await this.reading('analyze', 'the chart could not be analysed');
    if (!analysis) return;
    this.analysis = analysis;
    if (analysis.series.length) this.panel.showSeries(analysis.series);
    const [first] = analysis.series;
    if (first && !this.seriesTouched) this.takeSeries(first);
    else this.redraw();
    document.body.dataset.analyze = `${analysis.series.length} series`;
  }

  // A series found by the analysis: its colour and the mode, size and fraction chosen for it.
  takeSeries(found) {
    const { mode, size, fraction } = found.suggested;
    const facts = this.modes.find((one) => one.name === mode);
    this.commit(
      (state) => {
        Object.assign(state.series, { color: found.color, tolerance: null, mode, size, fraction });
        if (facts) state.series.sort = facts.sort;
      },
      { retrace: true },
    );
    this.panel.showReasons(found);
  }

  pixelColor(px, py) {
    const x = Math.round(px);
    const y = Math.round(py);
    if (!this.image || x < 0 || y < 0 || x >= this.image.width || y >= this.image.height)
      return null;
    const at = (y * this.image.width + x) * 4;
    const hex = (v) => v.toString(16).padStart(2, '0');
    const d = this.image.data;
    return `#${hex(d[at])}${hex(d[at + 1])}${hex(d[at + 2])}`;
  }

  // --- tracing ------------------------------------------------------------------------

  traceRequest() {
    const { series, region, exclude, axes } = this.state;
    const project = toProject(this.state, this.image);
    return {
      image: this.image.id,
      color: series.color,
      tolerance: series.tolerance,
      mode: series.mode,
      size: series.size,
      fraction: series.fraction,
      sort: series.sort,
      region: region ?? undefined,
      exclude,
      xAxis: project.xAxis ?? undefined,
      yAxis: project.yAxis ?? undefined,
      logX: project.xAxis ? axes.logX : undefined,
      logY: project.yAxis ? axes.logY : undefined,
      maskId: series.tolerance === null ? this.autoMask?.key : undefined,
    };
  }

  // One trace in flight at a time: changes that come meanwhile (a slider being dragged)
  // are traced together once it is back, so the server never works on stale settings.
  async retrace() {
    if (!this.image) return;
    this.pendingSince ??= performance.now();
    if (this.tracing) return;
    const started = this.pendingSince;
    this.pendingSince = null;
    const state = this.state;
    this.tracing = true;
    try {
      const result = await api.trace(this.traceRequest());
      if (result.mask !== undefined) {
        const bytes = Uint8Array.from(atob(result.mask), (c) => c.charCodeAt(0));
        this.autoMask = { key: result.maskId, indices: new Uint32Array(bytes.buffer) };
      }
      if (state === this.state) {
        this.history.amend((current) => {
          current.points = result.pixelX.map((px, i) => [px, result.pixelY[i]]);
          current.edited = false;
        });
        this.selected = -1;
      }
      this.render();
      this.timing = {
        ms: performance.now() - started,
        server: result.ms,
        selected: result.selected,
        points: result.pixelX.length,
        generation: ++this.traceGeneration,
      };
      if (this.pendingSince === null) this.panel.showTiming(this.timing);
    } catch (error) {
      this.panel.status(error.message, true);
    } finally {
      this.tracing = false;
    }
    if (this.pendingSince !== null) this.retrace();
  }

  // --- drawing ------------------------------------------------------------------------

  render() {
    if (this.image) this.updateMask();
    this.panel.update(this.state);
    this.redraw();
  }

  // The preview mask, worked out again only when the selection has changed.
  // An automatic selection shows the pixels the server's last trace used.
  updateMask() {
    const { series, region, exclude } = this.state;
    const selection = { color: series.color, tolerance: series.tolerance, region, exclude };
    const automatic = series.tolerance === null;
    const key = JSON.stringify([this.image.id, selection, automatic && this.autoMask?.key]);
    if (key === this.maskKey) return;
    const started = performance.now();
    if (automatic) paintMask(this.autoMask?.indices ?? new Uint32Array(0), this.view.mask);
    else selectionMask(this.image, selection, this.view.mask);
    this.view.updateMask();
    this.maskKey = key;
    this.maskMs = performance.now() - started;
  }

  redraw() {
    const mode = this.modes.find((facts) => facts.name === this.state.series.mode);
    const g = this.gesture;
    let points = this.state.points;
    if (g?.kind === 'drag') points = points.map((point, i) => (i === g.index ? g.to : point));
    this.view.draw({
      showMask: $('#show-mask').checked,
      marks: this.state.axes,
      region: this.state.region,
      exclude: this.state.exclude,
      points,
      selected: this.selected,
      line: mode?.line === true,
      draft: g?.kind === 'rect' ? { rect: g.rect, kind: g.rectKind } : null,
      cursor: this.cursor,
      keyboard: this.keyboard,
      ticks: this.readTicks(),
      plotArea: this.analysis?.plotArea ?? null,
      legend: this.analysis?.legend?.box ?? null,
    });
  }

  // The labelled ticks the axes reading used, as pixels on the frame's sides.
  readTicks() {
    const read = this.axesRead;
    if (!read?.frame) return [];
    const on = (axis, at) =>
      (read[axis]?.ticks ?? [])
        .filter((tick) => tick.value !== null)
        .map((tick) => ({ at: at(tick.pixel), text: tick.text }));
    return [
      ...on('x', (pixel) => [pixel, read.frame.y1]),
      ...on('y', (pixel) => [read.frame.x0, pixel]),
    ];
  }

  rows() {
    const map = this.map;
    return (this.state.points ?? []).map(([px, py]) => [map.x(px), map.y(py)]);
  }

  // --- pointer gestures ---------------------------------------------------------------

  eventPixel(event) {
    const box = this.view.canvas.getBoundingClientRect();
    const sx = event.clientX - box.left;
    const sy = event.clientY - box.top;
    return { sx, sy, at: this.view.toPixel(sx, sy) };
  }

  bindPointer() {
    const canvas = this.view.canvas;
    // The chart takes the focus on a press, but a tool may hand it on (a calibration
    // click to the value field of its mark), so the browser's own focus change is held.
    canvas.addEventListener('mousedown', (event) => event.preventDefault());
    canvas.addEventListener('pointerdown', (event) => {
      if (!this.image) return;
      canvas.focus({ preventScroll: true });
      // The middle button pans here, not the browser's own scrolling.
      if (event.button === 1) event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      this.keyboard = false;
      const { sx, sy, at } = this.eventPixel(event);
      this.press(at, { sx, sy, pan: event.button === 1 || event.shiftKey });
    });
    canvas.addEventListener('pointermove', (event) => {
      if (!this.image) return;
      const { sx, sy, at } = this.eventPixel(event);
      this.keyboard = false;
      this.cursor = at;
      this.hover(sx, sy, at);
      this.move(at, { sx, sy });
    });
    canvas.addEventListener('pointerup', (event) => {
      if (!this.image) return;
      this.release(this.eventPixel(event).at);
    });
    canvas.addEventListener('pointerleave', () => {
      this.view.hideMagnifier();
      $('#cursor-readout').textContent = '';
    });
    canvas.addEventListener(
      'wheel',
      (event) => {
        event.preventDefault();
        const { sx, sy } = this.eventPixel(event);
        this.view.zoomAt(Math.exp(-event.deltaY / 400), sx, sy);
        this.redraw();
      },
      { passive: false },
    );
  }

  hover(sx, sy, at) {
    this.view.showMagnifier(sx, sy, at, {
      showMask: $('#show-mask').checked,
      points: this.state.points,
    });
    const map = this.map;
    const [px, py] = at;
    const value = (f, v, done) => (done ? Number(f(v).toPrecision(6)) : '–');
    $('#cursor-readout').textContent =
      `pixel ${px.toFixed(1)}, ${py.toFixed(1)}   ` +
      `x ${value(map.x, px, map.calibrated.x)}  y ${value(map.y, py, map.calibrated.y)}`;
  }

  press(at, { sx, sy, pan = false } = {}) {
    const [px, py] = at;
    const round = (v) => Math.round(v * 100) / 100;
    if (pan || (this.tool === 'edit' && sx !== undefined && this.hitPoint(sx, sy) < 0)) {
      this.gesture = { kind: 'pan', last: [sx, sy] };
      return;
    }
    if (this.tool === 'edit') {
      const hit = sx === undefined ? this.nearestToPixel(at) : this.hitPoint(sx, sy);
      this.selected = hit;
      this.gesture = hit < 0 ? null : { kind: 'drag', index: hit, to: [round(px), round(py)] };
      this.render();
      return;
    }
    if (this.tool === 'add') {
      this.commit((state) => {
        state.points ??= [];
        state.edited = true;
        this.selected = insertPoint(
          state.points,
          [round(px), round(py)],
          state.series.sort,
          this.map,
        );
      });
      return;
    }
    if (this.tool === 'pick') {
      const color = this.pixelColor(px, py);
      this.seriesTouched = true;
      if (color) this.commit((state) => (state.series.color = color), { retrace: true });
      this.setTool('edit');
      return;
    }
    if (this.tool.startsWith('place:')) {
      const [axis, index] = [this.tool[6], Number(this.tool[7])];
      this.changeAxes((axes) => {
        const old = axes[axis][index];
        axes[axis][index] = { at: [Math.round(px), Math.round(py)], value: old?.value ?? NaN };
        if (axes.auto) axes.auto[axis] = null;
      });
      this.setTool('edit');
      $(`#${axis}${index}-value`).focus();
      $(`#${axis}${index}-value`).select();
      return;
    }
    const start = [Math.round(px), Math.round(py)];
    this.gesture = { kind: 'rect', rectKind: this.tool, start, rect: [...start, ...start] };
    this.redraw();
  }

  move(at, { sx, sy } = {}) {
    const g = this.gesture;
    if (!g) return this.redraw();
    if (g.kind === 'pan' && sx !== undefined) {
      this.view.panBy(sx - g.last[0], sy - g.last[1]);
      g.last = [sx, sy];
    } else if (g.kind === 'drag') {
      g.to = at.map((v) => Math.round(v * 100) / 100);
    } else if (g.kind === 'rect') {
      const [x, y] = at.map(Math.round);
      const [x0, y0] = g.start;
      g.rect = [Math.min(x0, x), Math.min(y0, y), Math.max(x0, x), Math.max(y0, y)];
    }
    this.redraw();
  }

  release(at) {
    const g = this.gesture;
    this.gesture = null;
    if (!g) return;
    if (g.kind === 'drag') {
      const { index, to } = g;
      this.commit((state) => {
        state.points[index] = to;
        state.edited = true;
      });
    } else if (g.kind === 'rect') {
      this.move(at);
      const rect = g.rect;
      if (g.rectKind === 'include')
        this.commit((state) => (state.region = rect), { retrace: true });
      else this.commit((state) => state.exclude.push(rect), { retrace: true });
      this.setTool('edit');
    }
    this.redraw();
  }

  hitPoint(sx, sy) {
    return nearestPoint(this.state.points, sx, sy, (px, py) => this.view.toScreen(px, py));
  }

  nearestToPixel(at) {
    const [sx, sy] = this.view.toScreen(...at);
    return this.hitPoint(sx, sy);
  }

  // --- keyboard cursor ----------------------------------------------------------------

  moveCursor(dx, dy) {
    if (!this.image) return;
    this.keyboard = true;
    const [cx, cy] = this.keyboardCursor();
    const clamp = (v, hi) => Math.min(hi - 1, Math.max(0, Math.round(v)));
    this.cursor = [clamp(cx + dx, this.image.width), clamp(cy + dy, this.image.height)];
    this.view.reveal(...this.cursor);
    const [sx, sy] = this.view.toScreen(...this.cursor);
    this.hover(sx, sy, this.cursor);
    this.move(this.cursor);
  }

  // Where the keyboard cursor is, or would start: the image's centre.
  keyboardCursor() {
    return this.cursor ?? [Math.round(this.image.width / 2), Math.round(this.image.height / 2)];
  }

  // Enter: a click at the keyboard cursor; a second Enter ends a drag or a rectangle.
  clickAtCursor() {
    if (!this.image) return;
    this.cursor = this.keyboardCursor();
    if (this.gesture) return this.release(this.cursor);
    this.press(this.cursor);
  }

  selectStep(step) {
    const count = this.state.points?.length ?? 0;
    if (count === 0) return;
    this.selected = (this.selected + step + count) % count;
    this.keyboard = true;
    this.cursor = [...this.state.points[this.selected]];
    this.view.reveal(...this.cursor);
    this.render();
  }

  deleteSelected() {
    const index = this.selected;
    if (index < 0 || !this.state.points?.[index]) return;
    this.commit((state) => {
      state.points.splice(index, 1);
      state.edited = true;
    });
    this.selected = Math.min(index, this.state.points.length - 1);
    this.render();
  }

  deletePoint(index) {
    this.selected = index;
    this.deleteSelected();
  }

  // --- files and exports --------------------------------------------------------------

  bindFiles() {
    $('#open-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      if (file) this.openImage(file, file.name);
      event.target.value = '';
    });
    $('#load-project').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) this.loadProject(await file.text(), file.name);
    });
    const viewport = $('#viewport');
    viewport.addEventListener('dragover', (event) => {
      event.preventDefault();
      viewport.classList.add('dragging');
    });
    viewport.addEventListener('dragleave', () => viewport.classList.remove('dragging'));
    viewport.addEventListener('drop', (event) => {
      event.preventDefault();
      viewport.classList.remove('dragging');
      const file = event.dataTransfer.files[0];
      if (file?.name.endsWith('.json'))
        file.text().then((text) => this.loadProject(text, file.name));
      else if (file) this.openImage(file, file.name);
    });
    document.addEventListener('paste', (event) => {
      const item = [...event.clipboardData.items].find((entry) => entry.type.startsWith('image/'));
      if (!item) return;
      event.preventDefault();
      this.openImage(item.getAsFile(), `pasted.${item.type.split('/')[1]}`);
    });
  }

  stem() {
    return (this.image?.name ?? 'chart').replace(/\.[^.]*$/, '');
  }

  exportCsv() {
    download(toCsv(this.rows()), `${this.stem()}.csv`, 'text/csv');
  }

  exportJson() {
    download(toJson(this.rows()), `${this.stem()}.json`, 'application/json');
  }

  async copyTable() {
    try {
      await navigator.clipboard.writeText(toCsv(this.rows(), '\t'));
      this.panel.status(`copied ${this.rows().length} rows (tab-separated)`);
    } catch (error) {
      this.panel.status(`cannot copy: ${error.message}`, true);
    }
  }

  saveProject() {
    const text = JSON.stringify(toProject(this.state, this.image), null, 2) + '\n';
    download(text, `${this.stem()}.plotsift.json`, 'application/json');
  }

  loadProject(text, name) {
    try {
      const project = JSON.parse(text);
      this.commit((state) => fromProject(project, state), { retrace: true });
      this.panel.status(`loaded ${name}`);
    } catch (error) {
      this.panel.status(`${name}: ${error.message}`, true);
    }
  }

  // New axes keep the points' pixels: traced points are traced again (the order along
  // an axis may change), points edited by hand are only put back in order.
  changeAxes(change, key = null) {
    this.commit(
      (state) => {
        change(state.axes);
        if (state.edited && state.points) {
          state.points = orderPoints(state.points, state.series.sort, mappings(state.axes));
        }
      },
      { key, retrace: !this.state.edited },
    );
  }
}

// A file dropped anywhere on the page is never opened by the browser in the page's place,
// also before the session answers and the chart's own drop handler exists.
for (const type of ['dragover', 'drop']) {
  document.addEventListener(type, (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
}

api.session().then(
  (info) => {
    window.plotsift = new App(info);
  },
  (error) => {
    $('#status').textContent = `cannot reach the plotsift server: ${error.message}`;
    $('#status').classList.add('error');
  },
);
