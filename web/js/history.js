// Undo and redo over whole documents. Each step commits the document it leaves, with a
// label that names what changed and in which series; a run of changes to one control
// (a slider being dragged) folds into one step.
export class History {
  constructor(initial) {
    this.states = [initial];
    this.labels = [''];
    this.at = 0;
    this.lastKey = null;
    this.lastTime = 0;
  }

  get current() {
    return this.states[this.at];
  }

  commit(change, { key = null, label = '' } = {}) {
    const next = structuredClone(this.current);
    change(next);
    const now = performance.now();
    const folds = key !== null && key === this.lastKey && now - this.lastTime < 1500;
    this.states.length = this.at + 1;
    this.labels.length = this.at + 1;
    if (!(folds && this.at > 0)) this.at++;
    this.states[this.at] = next;
    this.labels[this.at] = label;
    this.lastKey = key;
    this.lastTime = now;
    return next;
  }

  // The label of the step undone, or null when there is none.
  undo() {
    this.lastKey = null;
    if (this.at === 0) return null;
    return this.labels[this.at--];
  }

  redo() {
    this.lastKey = null;
    if (this.at === this.states.length - 1) return null;
    return this.labels[++this.at];
  }

  get canUndo() {
    return this.at > 0;
  }

  get canRedo() {
    return this.at < this.states.length - 1;
  }
}
