// The open image on the server and what the server says of it: the axes read from it,
// the series the analysis finds, and the traces of the series, kept by their settings,
// so that undo, redo and a change of series show points at once. One trace is in flight
// at a time; what is asked meanwhile waits for it, and only the latest wish of each
// series is traced (a slider being dragged), so the server never works on stale settings.
import * as api from './api.js';
import { traceSettings } from './document.js';
import { calibrationOptions } from './calibration.js';

// Enough for every series of a figure and a run of undo steps over them.
const keptTraces = 64;

export class ImageSession extends EventTarget {
  constructor(image) {
    super();
    this.image = image;
    this.axesRead = null;
    this.analysis = null;
    this.traces = new Map();
    this.wanted = new Map();
    this.priority = 0;
    this.tracing = false;
    this.inFlight = null;
    this.heldMask = null;
    this.timing = null;
    this.generation = 0;
  }

  // The request for one series under the document's axes; its text is the trace's key.
  request(series, axes) {
    return { image: this.image.id, ...traceSettings(series), ...calibrationOptions(axes) };
  }

  // The trace of series number `slot`, or null while it is on its way (it is then asked
  // for; the series on screen, `priority`, goes first).
  traceOf(series, axes, slot) {
    const request = this.request(series, axes);
    const key = JSON.stringify(request);
    const found = this.traces.get(key);
    if (found) return found;
    if (this.wanted.get(slot)?.key !== key && this.inFlight !== key) {
      const since = this.wanted.get(slot)?.since ?? performance.now();
      this.wanted.set(slot, { key, request, since });
      this.pump();
    }
    return null;
  }

  get busy() {
    return this.tracing || this.wanted.size > 0;
  }

  async pump() {
    if (this.tracing || this.wanted.size === 0) return;
    const slot = this.wanted.has(this.priority) ? this.priority : this.wanted.keys().next().value;
    const { key, request, since } = this.wanted.get(slot);
    this.wanted.delete(slot);
    this.tracing = true;
    this.inFlight = key;
    let event;
    try {
      const result = await api.trace(request);
      const held = result.maskId === this.heldMask?.id;
      const points = result.pixelX.map((px, i) => [px, result.pixelY[i]]);
      // The points are drawn at once; a new preview mask (undefined until it comes) after.
      const trace = { ...result, points, mask: held ? this.heldMask.indices : undefined };
      this.keep(key, trace);
      this.timing = {
        ms: performance.now() - since,
        server: result.ms,
        selected: result.selected,
        points: points.length,
        generation: ++this.generation,
      };
      if (!held) {
        this.dispatchEvent(new CustomEvent('traced', { detail: { key } }));
        this.timing.drawn = performance.now() - since;
        trace.mask = await this.maskOf(result.maskId);
      }
      event = new CustomEvent('traced', { detail: { key } });
    } catch (error) {
      // Kept like a trace, so the same settings are not sent again until they change.
      this.keep(key, { error: error.message, points: [], selected: 0, mask: null });
      event = new CustomEvent('failed', { detail: { error } });
    }
    this.tracing = false;
    this.inFlight = null;
    this.dispatchEvent(event);
    // The page has drawn the points once the event's listeners are done.
    if (this.timing) this.timing.drawn ??= performance.now() - since;
    this.pump();
  }

  // The preview mask of a trace, kept for the next traces of the same pixels; none when
  // the server no longer has it (the points stand without it).
  async maskOf(maskId) {
    try {
      const indices = await api.traceMask(this.image.id, maskId);
      this.heldMask = { id: maskId, indices };
      return indices;
    } catch {
      return null;
    }
  }

  // The traces of the last settings tried; the oldest leave first.
  keep(key, trace) {
    this.traces.delete(key);
    this.traces.set(key, trace);
    if (this.traces.size > keptTraces) this.traces.delete(this.traces.keys().next().value);
  }
}
