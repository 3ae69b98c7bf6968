'use strict';

// Ctrl-C (SIGINT) or SIGTERM (a scheduler stopping the pod) while trace or batch runs:
// no new image is started, the images in flight are finished and their outputs
// written whole, and the command ends with the status of the signal (128 + its
// number), as if the signal had ended it. A second signal ends it at once, by that
// signal itself: the kernel ends every thread where it stands, whereas an exit would
// tear the runtime down under worker threads still inside native calls. Each result
// line is one write, so the file it leaves is whole lines. Without a watch the
// runtime's own handling stays: the signal ends the process.
const os = require('node:os');
const { PlotsiftError, codes } = require('../errors');

class Interrupted extends PlotsiftError {
  constructor(signal, done) {
    super(codes.INTERRUPTED, `stopped by ${signal}${done}`);
    this.name = 'Interrupted';
    this.status = 128 + os.constants.signals[signal];
  }
}

// The default action of the signal, restored, then taken.
function endBy(name) {
  process.removeAllListeners(name);
  process.kill(process.pid, name);
}

function signalWatch(signals = process) {
  let caught = null;
  return {
    watch() {
      for (const name of ['SIGINT', 'SIGTERM']) {
        signals.on(name, () => {
          if (caught) endBy(name);
          caught = name;
        });
      }
    },
    caught: () => caught,
  };
}

const neverInterrupted = { watch: () => {}, caught: () => null };

module.exports = { Interrupted, signalWatch, neverInterrupted };
