'use strict';

module.exports = { trace: require('./lib/trace') };
Object.assign(module.exports, require('./lib/api'));
