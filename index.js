'use strict';

module.exports = { trace: require('./lib/trace') };
