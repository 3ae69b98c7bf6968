'use strict';

// The page names each series as its legend writes it: over every published chart, a name
// read is the truth's label of the series of that colour, never another series' or a
// garbled one; a legend not found or not read leaves the series unnamed.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { withLegendNames } = require('../../lib/axes/legend-names');
const { ImageSession } = require('../../lib/session');
const { readImage } = require('../../lib/decode/image');
const { analyzeImage, publicAnalysis } = require('../../lib/analyze');
const { stopOcr } = require('../../lib/axes');

const published = path.join(__dirname, '..', '..', 'samples', 'published');
const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const distance = (a, b) => Math.hypot(...rgb(a).map((v, i) => v - rgb(b)[i]));

test('legend names read are the truth, series by series', async (t) => {
  t.after(() => stopOcr());
  let named = 0;
  let labelled = 0;
  for (const name of fs.readdirSync(published).filter((n) => n.endsWith('.json'))) {
    const truth = JSON.parse(fs.readFileSync(path.join(published, name), 'utf8'));
    const session = new ImageSession(await readImage(path.join(published, truth.image)));
    const analysis = publicAnalysis(await analyzeImage(session));
    const read = await withLegendNames(session.image, analysis, session.layout().backgroundRgb);
    labelled += truth.series.filter((s) => s.label && truth.legend).length;
    for (const series of read.series.filter((s) => s.legend?.text)) {
      const [nearest] = [...truth.series].sort(
        (a, b) => distance(a.color, series.color) - distance(b.color, series.color),
      );
      assert.strictEqual(series.legend.text, nearest.label, `${truth.image} ${series.color}`);
      named++;
    }
  }
  t.diagnostic(`${named} of ${labelled} legend labels read`);
  assert.ok(named > 0);
});
