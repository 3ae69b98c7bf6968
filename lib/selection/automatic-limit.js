'use strict';

// The colour model's selection has no limit of its own, and its mask of an image made
// of one colour costs gigabytes. The pixels of the colour itself (within the distance
// of its JPEG shades) are the least it takes, so when more of them than maxSelected
// lie in the region the selection is refused, as the fixed radius would refuse it,
// before any mask is made. Cost: one native scan that stops past maxSelected, on the
// runtime's thread pool.
const { selectCheckedInBands } = require('./pixels');
const { toHex } = require('./color');
const { optionError } = require('../options');
const { codes } = require('../errors');

// A JPEG's shades of a colour lie within this distance of it.
const shadeDistance = 24;

async function checkAutomaticSize(image, selection) {
  if (selection.tolerance !== null || selection.rgb === null) return;
  try {
    await selectCheckedInBands(image, { ...selection, tolerance: shadeDistance, exclude: [] });
  } catch (error) {
    if (error.code !== codes.OPTION || error.option !== 'maxSelected') throw error;
    const { r, g, b } = selection.rgb;
    throw optionError(
      RangeError,
      'maxSelected',
      `is ${selection.maxSelected} pixels, and more pixels than that are of the colour ${toHex(r, g, b)}; give a region, or raise maxSelected`,
    );
  }
}

module.exports = { checkAutomaticSize };
