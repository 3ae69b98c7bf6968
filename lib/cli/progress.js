'use strict';

// One line on a terminal's stderr while several images are traced: images done of
// the total, how many failed, the rate and the time left at that rate. Redrawn at most
// ten times a second, and once at the end; cleared when the run is over. Nothing at
// all when stderr is not a terminal: a log file gets only the failures.
const redrawEvery = 100;

function clock(seconds) {
  const whole = Math.round(seconds);
  const hours = Math.floor(whole / 3600);
  const minutes = String(Math.floor(whole / 60) % 60);
  const rest = String(whole % 60).padStart(2, '0');
  return hours > 0 ? `${hours}:${minutes.padStart(2, '0')}:${rest}` : `${minutes}:${rest}`;
}

function progressLine(done, failed, total, seconds) {
  const rate = seconds > 0 ? done / seconds : 0;
  const left = rate > 0 ? `, ${clock((total - done) / rate)} left` : '';
  return `${done}/${total} images, ${failed} failed, ${rate.toFixed(1)}/s${left}`;
}

function startProgress(total, io, now = Date.now) {
  if (!io.isTerminal || total < 2) return { update: () => {}, end: () => {} };
  const started = now();
  let drawn = -Infinity;
  let done = 0;
  let failed = 0;
  const draw = () => {
    drawn = now();
    io.progress(progressLine(done, failed, total, (drawn - started) / 1000));
  };
  return {
    update(ok) {
      done++;
      if (!ok) failed++;
      if (done === total || now() - drawn >= redrawEvery) draw();
    },
    end: () => io.progress(null),
  };
}

module.exports = { startProgress, progressLine };
