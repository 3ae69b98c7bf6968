'use strict';

// Counts the calls into the native binding by function name while `run` runs: the
// package reads the binding's functions on each call, so wrapping them here is seen by
// every caller. Resolves to { name: calls } for the names called; an entry's Async form
// counts under the entry's name, as the same work.
const { loadBinding } = require('../../../lib/native/load');

async function nativeCalls(run) {
  const binding = loadBinding();
  const counts = {};
  const originals = Object.entries(binding).filter(([, value]) => typeof value === 'function');
  for (const [name, original] of originals) {
    const entry = name.replace(/Async$/, '');
    binding[name] = function counted(...args) {
      counts[entry] = (counts[entry] ?? 0) + 1;
      return original.apply(this, args);
    };
  }
  try {
    await run();
  } finally {
    for (const [name, original] of originals) binding[name] = original;
  }
  return counts;
}

module.exports = { nativeCalls };
