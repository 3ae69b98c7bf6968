'use strict';

// The native binding, loaded on first use: requiring the package, the command's help
// and version, and the functions written in JavaScript work where the native part is
// missing, and the first native call then throws one error that says what to install.
const { loadBinding } = require('./native/load');

let binding;

module.exports = new Proxy(
  {},
  {
    get: (target, name) => (binding ??= loadBinding())[name],
    has: (target, name) => name in (binding ??= loadBinding()),
  },
);
