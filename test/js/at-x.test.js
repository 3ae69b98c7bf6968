'use strict';

// plotsift trace --at-x: a line's y at chosen x, by interpolation along the traced line,
// against the line the chart was drawn from (its vertices joined by straight segments).
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { loadCharts } = require('../../examples/charts/truth');
const { parsePoints } = require('../../lib/output/format');

const bin = path.join(__dirname, '..', '..', 'bin', 'plotsift.js');
const line = loadCharts().find((chart) => chart.name === 'line');
const axisText = (axis) => axis.map(([pixel, value]) => `${pixel}=${value}`).join(',');

// The drawn line's y at x: between its vertices, a straight segment.
function drawnAt(x) {
  const i = line.data.findIndex(([vx]) => vx >= x);
  if (line.data[i][0] === x) return line.data[i][1];
  const [[x0, y0], [x1, y1]] = [line.data[i - 1], line.data[i]];
  return y0 + ((x - x0) / (x1 - x0)) * (y1 - y0);
}

// Away from the vertices, where a stroke's centre line cuts the corner.
for (const positions of ['0.5:8.5:1', '2.25,4.75,7.5']) {
  test(`--at-x ${positions} gives the line's y at those x`, () => {
    const args = ['trace', line.imagePath, '--color', line.color, '--mode', line.mode];
    args.push('--x-axis', axisText(line.xAxis), '--y-axis', axisText(line.yAxis));
    const { status, stdout, stderr } = spawnSync(
      process.execPath,
      [bin, ...args, '--at-x', positions],
      {
        encoding: 'utf8',
      },
    );
    assert.strictEqual(status, 0, stderr);
    const { x, y } = parsePoints(stdout);
    const wanted = positions.includes(':') ? 9 : 3;
    assert.strictEqual(x.length, wanted);
    // Within two pixels of the drawn line (the y axis: 100 units over 240 pixels).
    x.forEach((vx, i) =>
      assert.ok(Math.abs(y[i] - drawnAt(vx)) < 2 * (100 / 240), `${vx}, ${y[i]}`),
    );
  });
}
