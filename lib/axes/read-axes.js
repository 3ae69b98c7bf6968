'use strict';

// Reads both axes of a chart image: the frame, ticks and label boxes from the native
// layer, the label texts by OCR, then a fit per side. The x axis is the bottom side, or
// the top one when only that calibrates; the y axis likewise left, then right.
const addon = require('../addon');
const { labelledTicks, sideNames } = require('./tick-labels');
const { readLabels } = require('./label-reader');
const { parseLabelNumber } = require('./label-number');
const { fitAxis } = require('./axis-fit');

function readSide(layout, sideIndex, texts) {
  const ticks = labelledTicks(layout, sideIndex).map((t, k) => {
    const text = texts[k];
    const number = parseLabelNumber(text);
    return { pixel: t.pixel, text, value: number ? number.value : null, onTick: t.onTick };
  });
  const fit = fitAxis(ticks);
  return { side: sideNames[sideIndex], ticks, ...fit };
}

function axisResult(read) {
  const { used, ...rest } = read;
  const ticks = (used || read.ticks).map(({ pixel, text, value }) => ({ pixel, text, value }));
  if (rest.scale === 'category') {
    return {
      ...rest,
      ticks: read.ticks
        .filter((t) => t.text)
        .map(({ pixel, text }) => ({ pixel, text, value: null })),
    };
  }
  return { ...rest, ticks };
}

function choose(primary, secondary) {
  if (primary.calibration || primary.scale === 'category') return axisResult(primary);
  if (secondary.calibration) return axisResult(secondary);
  return axisResult(primary.ticks.length || !secondary.ticks.length ? primary : secondary);
}

// image: { width, height, data } (RGBA). Resolves to { x, y }.
async function readAxesOfImage(image) {
  const data = image.data instanceof Uint8Array ? image.data : new Uint8Array(image.data);
  const layout = addon.axisLayout(data, image.width, image.height);
  const boxes = layout.sides.flatMap((s) => s.labels);
  const texts = await readLabels(image, layout.background, boxes);
  let at = 0;
  const sides = layout.sides.map((s, i) => {
    const own = texts.slice(at, (at += s.labels.length));
    return readSide(layout, i, own);
  });
  return { x: choose(sides[0], sides[2]), y: choose(sides[1], sides[3]), frame: layout.frame };
}

module.exports = { readAxesOfImage };
