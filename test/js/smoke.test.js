'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

test('an unknown mode gives an empty array', () => {
  assert.deepStrictEqual(trace([1, 2], [3, 4], 2, 1, 'nothing', 0.05), []);
});
