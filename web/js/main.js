// The page: one figure at a time, every series of it in one session. The store holds the
// document (axes, series, hand edits) under undo and redo and announces each change; the
// page renders from it. Points come from the server's trace, the same pipeline as the
// command, and are kept by settings in the image's session.
import * as api from './api.js';
import { View } from './view.js';
import { Store } from './store.js';
import { blankDocument, seriesOfAnalysis } from './document.js';
import { ImageSession } from './session.js';
import { mappings } from './calibration.js';
import { pointsText, seriesText, carriedOf } from './export.js';
import { toProject, fromProject } from './project.js';
import { insertPoint, orderPoints, nearestPoint } from './points.js';
import { Panel } from './panel.js';
import { bindKeys } from './keys.js';
import { tools } from './tools.js';
import { bindPointer, keyboardCursor } from './gestures.js';
import { bindFiles } from './files.js';
import { paintMask } from './mask.js';
import { categoryLabels } from './shared/category-labels.js';
import { parseAtX, valuesAtX } from './shared/values-at-x.js';
import { whyEmpty } from './why.js';
import { evidenceHandles, draggedHandles, editedEvidence } from './evidence.js';

const $ = (selector) => document.querySelector(selector);

// As many excluded rectangles as a series may hold (the command's limit of exclude).
const maxExcluded = 1000;

const describeAxis = (read) =>
  `${read.scale} from ${read.confidence.ticksUsed} labelled ticks` +
  (read.residual === undefined ? '' : `, residual ${read.residual.toFixed(1)} px`);

// The series in the order their legend lists them (top to bottom, then left to right);
// those without an entry after, in the analysis' order.
function inLegendOrder(series) {
  const at = (s) => s.legend?.label ?? [Infinity, Infinity];
  return [...series].sort((a, b) => at(a)[1] - at(b)[1] || at(a)[0] - at(b)[0]);
}

class App {
  constructor(sessionInfo) {
    this.modes = sessionInfo.modes;
    this.view = new View($('#view'), $('#magnifier'));
    this.store = new Store();
    this.store.tool = tools.edit;
    this.session = null;
    this.shownMask = null;
    this.maskMs = 0;
    this.panel = new Panel(this);
    bindPointer(this);
    bindKeys(this);
    bindFiles(this);
    this.store.addEventListener('change', (event) => this.render(event.detail));
    new ResizeObserver(() => {
      this.view.resize();
      this.redraw();
    }).observe($('#view'));
    this.render({});
  }

  // --- what the chart shows: the series on screen, its points and their values -------

  get document() {
    return this.store.document;
  }

  get series() {
    return this.store.series;
  }

  get map() {
    return mappings(this.document.axes);
  }

  // The series on screen as the chart shows it (for tests and the console).
  get state() {
    const { axes } = this.document;
    return { axes, series: this.series, exclude: this.series.exclude, points: this.points() };
  }

  keyboardCursor() {
    return keyboardCursor(this);
  }

  get image() {
    return this.session?.image ?? null;
  }

  get timing() {
    return this.session?.timing ?? null;
  }

  get tracing() {
    return this.session?.busy ?? false;
  }

  traceOf(index = this.document.current) {
    if (!this.session) return null;
    this.session.priority = this.document.current;
    return this.session.traceOf(this.document.series[index], this.document.axes, index);
  }

  // A series' points in pixels: its hand edits, else its trace (null while on its way).
  points(index = this.document.current) {
    const series = this.document.series[index];
    return series.points ?? this.traceOf(index)?.points ?? null;
  }

  // The whisker ends and box edges of the series on screen, as moved by hand; none on
  // points edited by hand (they carry no evidence).
  evidenceHandles() {
    return this.series.points ? [] : evidenceHandles(this.traceOf(), this.series.evidence);
  }

  // A series' rows [x, y, label?] in data units, with the category of each point when an
  // axis read from the image is categorical and not calibrated by hand.
  rows(index = this.document.current) {
    const { x, y, label } = this.columns(index);
    return x.map((v, i) => (label ? [v, y[i], label[i]] : [v, y[i]]));
  }

  // A series' points as columns { x, y, label?, evidence..., boxes? }, as the command's
  // output has them: what the trace carries beside a point (error bars, stacked
  // segments, boxes) goes with points not edited by hand.
  columns(index = this.document.current) {
    const series = this.document.series[index];
    const points = this.points(index) ?? [];
    const map = this.map;
    const label = this.labelsOf(points);
    const trace = this.traceOf(index);
    const carried = series.points
      ? {}
      : editedEvidence(carriedOf(trace), trace, series.evidence, map);
    return {
      x: points.map((p) => map.at(p[0], p[1])[0]),
      y: points.map((p) => map.at(p[0], p[1])[1]),
      ...carried,
      ...(label ? { label } : {}),
    };
  }

  labelsOf(points) {
    const read = this.session?.axesRead;
    if (!read) return null;
    const { axes } = this.document;
    const byHand = (axis) => axes[axis].some((mark) => mark) && !axes.auto[axis];
    if (axes.byPoints) return null;
    if (['x', 'y'].some((axis) => read[axis]?.scale === 'category' && byHand(axis))) return null;
    return categoryLabels(
      points.map((p) => p[0]),
      points.map((p) => p[1]),
      read,
    );
  }

  // The text of the series shown, or of every series; with values at chosen x (the
  // field "at x"), each series' y there, interpolated along it.
  pointsText(format, all = false) {
    const at = parseAtX($('#at-x').value.trim());
    const text = (i) => (at ? valuesAtX(this.columns(i), at) : this.columns(i));
    if (!all) return pointsText(text(this.document.current), format, this.traced());
    const list = this.document.series.map((one, i) => ({ ...one, columns: text(i) }));
    return seriesText(list, format);
  }

  // A series' text as the command prints it, for the series as traced.
  seriesText(index, format) {
    return pointsText(this.columns(index), format, this.traced(index));
  }

  // The trace a series' points are, with the settings chosen for it; null once edited
  // by hand (the command's --project then prints the points alone).
  traced(index = this.document.current) {
    return this.document.series[index].points ? null : this.traceOf(index);
  }

  projectText() {
    const { image, axesRead } = this.session ?? {};
    return JSON.stringify(toProject(this.document, image, axesRead), null, 2) + '\n';
  }

  // --- images and the server's readings of them --------------------------------------

  // A new image starts from nothing of the last one: its own axes (read from it), its
  // own series and settings, no region, edits, notes or magnifier. sent: the server's
  // answer for an image it holds already (a PDF's raster figure), instead of the blob's.
  async openImage(blob, name, sent = null) {
    this.status(`opening ${name}…`);
    const started = performance.now();
    try {
      const info = await (sent ?? api.sendImage(blob, name));
      const data = await api.imagePixels(info.id);
      this.session = new ImageSession({ ...info, name, data });
      this.session.addEventListener('traced', () => this.render({ traced: true }));
      this.session.addEventListener('failed', (event) =>
        this.status(event.detail.error.message, true),
      );
      this.shownMask = null;
      this.view.setImage(this.session.image);
      this.hideHover();
      $('#drop-hint').hidden = true;
      this.panel.showSwatches(info.colors);
      this.store.cursor = null;
      this.store.reset(blankDocument());
      const ms = Math.round(performance.now() - started);
      this.status(`${name}: ${info.width} × ${info.height} ${info.format}, opened in ${ms} ms`);
      $('#view').focus();
      const session = this.session;
      this.readAxes(session);
      this.analyze(session);
    } catch (error) {
      this.status(error.message, true);
    }
  }

  // One of the server's readings of an image; null when it failed or another image was
  // opened meanwhile. The body's data attribute tells how far it got.
  async reading(session, what, failure) {
    document.body.dataset[what] = 'running';
    try {
      const read = await api.readImage(what, session.image.id);
      return session === this.session ? read : null;
    } catch (error) {
      document.body.dataset[what] = 'failed';
      this.status(`${failure}: ${error.message}`, true);
      return null;
    }
  }

  // The axes read from the image: shown as ticks on the chart, and used for each axis
  // that is read confidently and has no marks of the user's yet (one undo step).
  async readAxes(session) {
    const read = await this.reading(session, 'axes', 'the axes could not be read');
    if (!read) return;
    session.axesRead = read;
    if (read.affine) return this.readPoints(read);
    const frame = read.frame ?? { x0: 0, y1: session.image.height - 1 };
    const axes = this.document.axes;
    const usable = (axis) =>
      read[axis]?.confident && read[axis].calibration && axes[axis].every((m) => !m);
    const found = ['x', 'y'].filter(usable);
    if (found.length) {
      this.changeAxes('axes read from the image', (axes) => {
        for (const axis of found) {
          const { calibration, scale } = read[axis];
          axes[axis] = calibration.map(([pixel, value]) => ({
            at: axis === 'x' ? [pixel, frame.y1] : [frame.x0, pixel],
            value,
          }));
          axes[`log${axis.toUpperCase()}`] = scale === 'log';
          axes.auto[axis] = describeAxis(read[axis]);
        }
      });
    } else this.render({});
    document.body.dataset.axes = found.length ? `read ${found.join(' ')}` : 'not read';
  }

  // A turned chart's axes, read upright, calibrate it by the points of known value they
  // give (one undo step), unless the person has placed points or marks of their own.
  readPoints(read) {
    const { axes } = this.document;
    const placed = axes.points.some((p) => p) || ['x', 'y'].some((a) => axes[a].some((m) => m));
    if (placed) return this.render({});
    const turn = `a chart turned ${read.skewDegrees.toFixed(2)}°`;
    this.changeAxes('axes read from the image', (axes) => {
      axes.byPoints = true;
      axes.points = [0, 1, 2, 3].map((i) => {
        const p = read.affine.points[i];
        return p ? { at: [p.px, p.py], value: [p.x, p.y] } : null;
      });
      axes.logX = read.affine.logX;
      axes.logY = read.affine.logY;
      axes.auto = { x: `${describeAxis(read.x)}, ${turn}`, y: describeAxis(read.y) };
    });
    document.body.dataset.axes = 'read by points';
  }

  // Every series the analysis finds becomes a series of the document, with its legend
  // name and kind, unless a series was already chosen by hand.
  async analyze(session) {
    const analysis = await this.reading(session, 'analyze', 'the chart could not be analysed');
    if (!analysis) return;
    session.analysis = analysis;
    if (analysis.series.length && !session.touched) {
      this.store.commit('series found by the analysis', (document) => {
        document.series = inLegendOrder(analysis.series).map(seriesOfAnalysis);
        document.current = 0;
      });
    } else this.render({});
    document.body.dataset.analyze = `${analysis.series.length} series`;
  }

  // --- changes to the document -------------------------------------------------------

  // A change of the series on screen; one that changes what is traced drops its hand
  // edits, and says so (undo brings them back).
  changeSeries(what, change, key = null) {
    const { series } = this;
    this.touch();
    const edited = series.points !== null;
    this.store.commit(
      `series ${series.name}: ${what}`,
      (document) => {
        const one = document.series[document.current];
        change(one);
        one.points = null;
        one.evidence = null;
      },
      key,
    );
    if (edited)
      this.status(`hand edits of ${series.name} replaced by the new trace (undo brings them back)`);
  }

  // An edit of the points of the series on screen, from what the chart shows.
  editPoints(what, change) {
    const points = structuredClone(this.points() ?? []);
    const selected = change(points);
    this.store.commit(`series ${this.series.name}: ${what}`, (document) => {
      document.series[document.current].points = points;
    });
    if (typeof selected === 'number') this.store.set({ selected });
  }

  // A whisker end or box edge moved by hand to pixel `to` along its axis (one undo step).
  moveEvidence(key, to) {
    const [field, index] = key.split(':');
    this.store.commit(
      `series ${this.series.name}: ${field} of ${Number(index) + 1} moved`,
      (document) => {
        const one = document.series[document.current];
        one.evidence = { ...one.evidence, [key]: to };
      },
    );
  }

  addPoint(at) {
    const sort = this.series.sort ?? this.traceOf()?.sort ?? 'none';
    this.editPoints('add a point', (points) => insertPoint(points, at, sort, this.map));
  }

  // Series chosen by hand are not replaced by what the analysis finds afterwards.
  touch() {
    if (this.session) this.session.touched = true;
  }

  renameSeries(name) {
    this.touch();
    this.store.commit(`series ${this.series.name}: named ${name}`, (document) => {
      document.series[document.current].name = name;
    });
  }

  eraserSize() {
    const size = Number($('#eraser-size').value);
    return Number.isFinite(size) && size >= 1 ? Math.round(size) : 1;
  }

  // A brush stroke: its dabs become rectangles of the series' list, exclude (eraser) or
  // include (mask pen), in one undo step.
  brushRects(list, rects) {
    const room = maxExcluded - this.series[list].length;
    const tool = list === 'exclude' ? 'eraser' : 'mask pen';
    if (rects.length > room) {
      this.status(
        `a series holds at most ${maxExcluded} ${list}d rectangles; clear some or use a larger ${tool}`,
        true,
      );
      return;
    }
    this.changeSeries(`${tool}, ${rects.length} dabs`, (series) => series[list].push(...rects));
  }

  clearRegions() {
    this.changeSeries('region and exclusions cleared', (series) => {
      series.region = null;
      series.exclude = [];
      series.include = [];
    });
  }

  selectSeries(index) {
    if (index === this.document.current) return;
    this.store.commit(`series ${this.document.series[index].name}: shown`, (document) => {
      document.current = index;
    });
  }

  stepSeries(step) {
    const count = this.document.series.length;
    this.selectSeries((this.document.current + step + count) % count);
  }

  addSeries(color) {
    this.touch();
    this.store.commit('series added', (document) => {
      const name = `series ${document.series.length + 1}`;
      document.series.push({
        ...structuredClone(this.series),
        name,
        color,
        points: null,
        evidence: null,
        kind: null,
      });
      document.current = document.series.length - 1;
    });
  }

  // The colour of the series under a click, as the analysis sees it (the server's ink,
  // not the one anti-aliased pixel clicked).
  async pickColor(at) {
    const session = this.session;
    try {
      const { color } = await api.inkAt(session.image.id, at);
      if (color && session === this.session)
        this.changeSeries('colour picked', (series) => (series.color = color));
    } catch (error) {
      this.status(`cannot pick a colour: ${error.message}`, true);
    }
  }

  // A point of known value placed (or moved) at pixel `at`, keeping its typed values.
  placePoint(index, at) {
    this.changeAxes(`P${index + 1} placed`, (axes) => {
      axes.points[index] = { at, value: axes.points[index]?.value ?? [NaN, NaN] };
      axes.auto = { x: null, y: null };
    });
  }

  placeMark(axis, index, at) {
    this.changeAxes(`${axis.toUpperCase()}${index + 1} placed`, (axes) => {
      const old = axes[axis][index];
      axes[axis][index] = { at, value: old?.value ?? NaN };
      axes.auto[axis] = null;
    });
  }

  // New axes keep the points' pixels: traced points are traced again (the order along
  // an axis may change), points edited by hand are only put back in order.
  changeAxes(what, change, key = null) {
    this.store.commit(
      what,
      (document) => {
        change(document.axes);
        const map = mappings(document.axes);
        for (const series of document.series) {
          if (series.points) series.points = orderPoints(series.points, series.sort ?? 'none', map);
        }
      },
      key,
    );
  }

  undo() {
    this.store.undo();
  }

  redo() {
    this.store.redo();
  }

  setTool(id) {
    this.store.set({ tool: tools[id], gesture: null });
    if (tools[id].hint) this.status(tools[id].hint);
  }

  // --- drawing ------------------------------------------------------------------------

  render(detail) {
    if (detail.label) this.status(detail.label);
    const trace = this.traceOf();
    if (this.session) this.updateMask(trace);
    this.panel.update(this.document);
    if (detail.traced && trace && !this.session.busy)
      this.panel.showTiming(this.session.timing, whyEmpty(this.series, trace));
    this.redraw();
  }

  // The preview mask: the pixels the server's last trace of the series used.
  // A mask on its way (undefined) leaves the last one shown until it comes.
  updateMask(trace) {
    const indices = trace?.mask ?? null;
    if (indices === this.shownMask || (trace === null && this.shownMask)) return;
    if (trace && trace.mask === undefined) return;
    const started = performance.now();
    paintMask(indices ?? new Uint32Array(0), this.view.mask);
    this.view.updateMask();
    this.shownMask = indices;
    this.maskMs = performance.now() - started;
  }

  redraw() {
    const { gesture: g, selected, cursor, keyboard } = this.store;
    const series = this.series;
    const mode = this.modes.find(
      (facts) => facts.name === (series.mode ?? this.traceOf()?.settings?.mode),
    );
    let points = this.points();
    if (g?.kind === 'drag') points = points?.map((point, i) => (i === g.index ? g.to : point));
    this.view.draw({
      showMask: $('#show-mask').checked,
      marks: this.document.axes,
      region: series.region,
      exclude: series.exclude,
      points,
      selected,
      line: mode?.line === true,
      draft: g?.kind === 'rect' ? { rect: g.rect, kind: g.rectKind } : null,
      dabs: g?.kind === 'brush' ? g : null,
      cursor,
      keyboard,
      ticks: this.readTicks(),
      plotArea: this.session?.analysis?.plotArea ?? null,
      legend: this.session?.analysis?.legend?.box ?? null,
      evidence: {
        handles: draggedHandles(this.evidenceHandles(), g),
        trace: this.traceOf(),
        selected: g?.kind === 'evidence' ? g.key : null,
      },
    });
  }

  // The labelled ticks the axes reading used, as pixels on the frame's sides; a turned
  // chart shows the points its axes give instead (its ticks lie along turned sides).
  readTicks() {
    const read = this.session?.axesRead;
    if (!read?.frame || read.affine) return [];
    const on = (axis, at) =>
      (read[axis]?.ticks ?? [])
        .filter((tick) => tick.value !== null)
        .map((tick) => ({ at: at(tick.pixel), text: tick.text }));
    return [
      ...on('x', (pixel) => [pixel, read.frame.y1]),
      ...on('y', (pixel) => [read.frame.x0, pixel]),
    ];
  }

  hover(screen, at) {
    this.view.showMagnifier(...screen, at, {
      showMask: $('#show-mask').checked,
      points: this.points(),
    });
    const map = this.map;
    const [px, py] = at;
    const [vx, vy] = map.at(px, py);
    const value = (v, done) => (done ? Number(v.toPrecision(6)) : '–');
    $('#cursor-readout').textContent =
      `pixel ${px.toFixed(1)}, ${py.toFixed(1)}   ` +
      `x ${value(vx, map.calibrated.x)}  y ${value(vy, map.calibrated.y)}`;
  }

  hideHover() {
    this.view.hideMagnifier();
    $('#cursor-readout').textContent = '';
  }

  status(text, error = false) {
    this.panel.status(text, error);
  }

  // --- points by keyboard and by the table -------------------------------------------

  hitPoint(sx, sy) {
    return nearestPoint(this.points(), sx, sy, (px, py) => this.view.toScreen(px, py));
  }

  nearestToPixel(at) {
    return this.hitPoint(...this.view.toScreen(...at));
  }

  selectStep(step) {
    const points = this.points() ?? [];
    if (points.length === 0) return;
    const selected = (this.store.selected + step + points.length) % points.length;
    const cursor = [...points[selected]];
    this.view.reveal(...cursor);
    this.store.set({ selected, cursor, keyboard: true });
  }

  deletePoint(index = this.store.selected) {
    const count = this.points()?.length ?? 0;
    if (index < 0 || index >= count) return;
    this.editPoints(`delete point ${index + 1}`, (points) => {
      points.splice(index, 1);
      return Math.min(index, points.length - 1);
    });
  }

  loadProject(text, name) {
    try {
      const document = fromProject(JSON.parse(text), this.document);
      this.touch();
      this.store.commit(`project ${name} loaded`, (current) => Object.assign(current, document));
    } catch (error) {
      this.status(`${name}: ${error.message}`, true);
    }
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
