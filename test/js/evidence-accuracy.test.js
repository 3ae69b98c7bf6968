'use strict';

// A guard on the evidence suite (npm run accuracy -- --evidence prints the table): each
// figure may not fall below the level measured when the readers landed.
const test = require('node:test');
const assert = require('node:assert');
const { loadEvidence, runEvidence, evidenceSummary } = require('../../scripts/accuracy/evidence');

const measured = {
  whiskerEnds: 0.97,
  centresMatched: 1,
  boxFiveNumbers: 1,
  boxMeans: 1,
  outlierF1: 0.95,
  bandCoverage: 0.99,
  stackedSegments: 1,
  printedValues: 1,
};

test('the evidence suite reads at its measured level', async () => {
  const summary = evidenceSummary(await runEvidence(loadEvidence()));
  for (const [figure, level] of Object.entries(measured)) {
    assert.ok(summary[figure] >= level, `${figure}: ${summary[figure].toFixed(3)} < ${level}`);
  }
  // Each band on its own: both edges within 1 % over 95 % of its line.
  assert.strictEqual(summary.bandsAtTarget, summary.bands);
});
