// Undo and redo over whole states. Each action commits the state it leaves; a run of
// changes to one control (a slider being dragged) folds into one step.
export class History {
  constructor(initial) {
    this.states = [initial];
    this.at = 0;
    this.lastKey = null;
    this.lastTime = 0;
  }

  get current() {
    return this.states[this.at];
  }

  commit(change, key = null) {
    const next = structuredClone(this.current);
    change(next);
    const now = performance.now();
    const folds = key !== null && key === this.lastKey && now - this.lastTime < 1500;
    this.states.length = this.at + 1;
    if (folds && this.at > 0) this.states[this.at] = next;
    else this.states.push(next);
    this.at = this.states.length - 1;
    this.lastKey = key;
    this.lastTime = now;
    return next;
  }

  // Fills in what arrives later for the current state (the traced points), without a step.
  amend(change) {
    change(this.current);
  }

  undo() {
    if (this.at > 0) this.at--;
    this.lastKey = null;
    return this.current;
  }

  redo() {
    if (this.at < this.states.length - 1) this.at++;
    this.lastKey = null;
    return this.current;
  }

  get canUndo() {
    return this.at > 0;
  }

  get canRedo() {
    return this.at < this.states.length - 1;
  }
}
