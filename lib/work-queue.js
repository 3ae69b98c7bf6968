'use strict';

// How many digitize calls of one thread run at once, and how much memory they may
// hold: calls beyond either wait, first come first served, so that 64 calls started
// together on large charts decode a core's worth at a time instead of all at once.
// A call takes a slot before it reads its file (slots: the cores) and, once its image
// is decoded, the memory its work needs (bytes: half the machine's memory); a call
// that needs more than the whole budget runs once it is alone.
const os = require('node:os');
const { checkOptionsObject, checkKnownKeys, checkLimit } = require('./options');

// In order: a waiter that does not fit yet holds back those after it.
function wake(line) {
  while (line.length > 0 && line[0].ready()) line.shift().take();
}

class WorkQueue {
  constructor(slots, bytes) {
    this.slots = slots;
    this.bytes = bytes;
    this.running = 0;
    this.held = 0;
    // One line for each resource: a call that holds a slot and waits for memory must
    // not queue behind calls that wait for its slot.
    this.waiting = { slot: [], memory: [] };
  }

  // New limits; calls waiting that fit them now start.
  setLimits(slots, bytes) {
    this.slots = slots;
    this.bytes = bytes;
    wake(this.waiting.slot);
    wake(this.waiting.memory);
  }

  // Resolves once a slot is free (taken at once when granted); release() gives it back.
  slot() {
    return this.#grant(
      this.waiting.slot,
      () => this.running < this.slots,
      () => this.running++,
      () => this.running--,
    );
  }

  // Resolves once `bytes` fit the budget beside what others hold (or nothing is held).
  memory(bytes) {
    return this.#grant(
      this.waiting.memory,
      () => this.held === 0 || this.held + bytes <= this.bytes,
      () => (this.held += bytes),
      () => (this.held -= bytes),
    );
  }

  // What is granted is taken in the same turn as the check, so that two callers never
  // both see the last slot free.
  #grant(line, ready, take, give) {
    const release = () => {
      give();
      wake(line);
    };
    if (line.length === 0 && ready()) {
      take();
      return Promise.resolve(release);
    }
    return new Promise((resolve) => {
      line.push({ ready, take: () => (take(), resolve(release)) });
    });
  }
}

const digitizeQueue = new WorkQueue(os.availableParallelism(), os.totalmem() / 2);

// setDigitizeLimits({ calls, bytes }): how many digitize calls run at once and how many
// bytes of work they may hold together; a limit left out stays, Infinity lifts it.
function setDigitizeLimits(options) {
  const checked = checkOptionsObject(options);
  checkKnownKeys(checked, ['calls', 'bytes']);
  const { calls, bytes } = checked;
  digitizeQueue.setLimits(
    checkLimit('calls', calls, digitizeQueue.slots, 'calls'),
    checkLimit('bytes', bytes, digitizeQueue.bytes, 'bytes'),
  );
}

module.exports = { WorkQueue, digitizeQueue, setDigitizeLimits };
