// The page's state: the document of the open image under undo and redo, and what the
// user is doing on it (the tool, the selected point, a gesture, the keyboard cursor).
// Every change announces itself with a 'change' event, and the page renders from that.
import { History } from './history.js';
import { blankDocument } from './document.js';

export class Store extends EventTarget {
  constructor() {
    super();
    this.history = new History(blankDocument());
    this.tool = null;
    this.selected = -1;
    this.gesture = null;
    this.cursor = null;
    this.keyboard = false;
  }

  get document() {
    return this.history.current;
  }

  get series() {
    return this.document.series[this.document.current];
  }

  // A new document (a new image or a project): a history of its own.
  reset(document) {
    this.history = new History(document);
    this.selected = -1;
    this.gesture = null;
    this.announce({ reset: true });
  }

  // One undo step, named by label ("size of measured").
  commit(label, change, key = null) {
    this.history.commit(change, { key, label });
    this.announce({ label });
  }

  undo() {
    const label = this.history.undo();
    this.selected = -1;
    if (label !== null) this.announce({ label: `undone: ${label}` });
  }

  redo() {
    const label = this.history.redo();
    this.selected = -1;
    if (label !== null) this.announce({ label: `redone: ${label}` });
  }

  // What the user is doing, outside the history: { tool, selected, gesture, cursor, ... }.
  set(fields) {
    Object.assign(this, fields);
    this.announce({});
  }

  announce(detail) {
    this.dispatchEvent(new CustomEvent('change', { detail }));
  }
}
