'use strict';

// A sample chart's truth file checked against the image beside it: size and format.
const assert = require('node:assert');
const { readImage } = require('../../..');

async function assertTruthImage({ name, file, truth }) {
  const image = await readImage(file);
  assert.deepStrictEqual(
    [image.width, image.height, image.format],
    [truth.width, truth.height, truth.format],
    name,
  );
}

module.exports = { assertTruthImage };
