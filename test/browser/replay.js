'use strict';

// The series shown, exported as CSV and saved in a project by the page, then that series
// alone traced from the saved project by the command as a process.
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { bin } = require('./browser');
const { temporaryDir } = require('../js/support/temporary-dir');

async function downloaded(page, key) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press(key)]);
  return fs.readFileSync(await file.path(), 'utf8');
}

// { csv, saved, replayed }: the page's CSV, the series as saved, the command's answer.
async function replayShownSeries(page, chart, label) {
  const csv = await downloaded(page, 'e');
  const project = JSON.parse(await downloaded(page, 's'));
  const color = await page.evaluate(() => window.plotsift.series.color);
  const saved = project.series.find((s) => s.color === color);
  const one = path.join(temporaryDir(label), 'one.plotsift.json');
  fs.writeFileSync(one, JSON.stringify({ ...project, series: [saved] }));
  const replayed = spawnSync(process.execPath, [bin, 'trace', chart, '--project', one], {
    encoding: 'utf8',
  });
  return { csv, saved, replayed };
}

module.exports = { replayShownSeries };
