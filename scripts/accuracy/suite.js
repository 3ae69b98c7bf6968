'use strict';

// The committed sample charts with their truth: every NAME.json of a directory whose
// image lies beside it, in name order.
const fs = require('node:fs');
const path = require('node:path');

const root = path.join(__dirname, '..', '..', 'samples');
const directories = Object.freeze({
  published: path.join(root, 'published'),
  patterns: path.join(root, 'patterns'),
  inks: path.join(root, 'inks'),
  renderers: path.join(root, 'renderers'),
});

function loadCharts(directory = directories.published) {
  return fs
    .readdirSync(directory)
    .filter((file) => file.endsWith('.json'))
    .sort()
    .map((file) => {
      const truth = JSON.parse(fs.readFileSync(path.join(directory, file), 'utf8'));
      return { name: path.basename(file, '.json'), file: path.join(directory, truth.image), truth };
    });
}

module.exports = { loadCharts, directories };
