'use strict';

// Reads both axes of a chart image: the frame, ticks and label boxes from its layout, the
// label texts by OCR, then a fit per side. The x axis is the bottom side, or
// the top one when only that calibrates; the y axis likewise left, then right.
const { labelledTicks, withJoinedWords, sideNames } = require('./tick-labels');
const { readLabels, readTurnedLabels } = require('./label-reader');
const { joinTurnedLabels } = require('./turned-labels');
const { parseLabelNumber, parseAxisOffset, lostDecimalPoint } = require('./label-number');
const { offsetBoxes } = require('./axis-offset');
const { fitAxis, refusal } = require('./axis-fit');
const { parseLabelDate, axisTimeKind } = require('./label-date');

// A text at the offset label's place that looks like one but does not parse leaves the
// tick values unknown: the side is refused rather than read a thousandfold off.
function sideOffset(text) {
  if (text === null) return { multiplier: 1, offset: 0 };
  const parsed = parseAxisOffset(text);
  if (parsed) return { ...parsed, text };
  // A plain number (100, 0.5) is no scale label but a tick label found at that place.
  if (/^\d+([.,]\d+)?$/.test(text.trim())) return { multiplier: 1, offset: 0 };
  return /^[^A-Za-df-z]*\d[^A-Za-df-z]*$/.test(text) ? null : { multiplier: 1, offset: 0 };
}

function readSide(layout, sideIndex, texts, offsetText) {
  const side = sideNames[sideIndex];
  const spine = layout.sides[sideIndex].spine.centre;
  const offset = sideOffset(offsetText);
  const ticks = labelledTicks(layout, sideIndex).map((t, k) => {
    const text = texts[k];
    const number = parseLabelNumber(text);
    const value = number && offset ? number.value * offset.multiplier + offset.offset : null;
    return { pixel: t.pixel, text, value, onTick: t.onTick, height: t.box.y1 - t.box.y0 + 1 };
  });
  if (!offset) {
    return {
      side,
      spine,
      ticks,
      ...refusal(`the axis' scale label "${offsetText}" could not be read`),
    };
  }
  // Dates and times are read before numbers: 04:00 is no number whose point was lost.
  const time = timeFit(ticks);
  if (time) return { side, spine, ...time };
  // The labels of an axis share one format: when one lost its decimal point, the others
  // may have lost theirs as well (2.5 read 25) and still fit a scale.
  const lost = ticks.find((t) => lostDecimalPoint(t.text || ''));
  if (lost) {
    return { side, spine, ticks, ...refusal(`the label "${lost.text}" lost its decimal point`) };
  }
  return {
    side,
    spine,
    ticks,
    ...fitOnTicks(ticks),
    ...(offset.text ? { offsetText: offset.text } : {}),
  };
}

// Labels beside a tick mark fix the fit; those placed at their own centres join only when
// too few are beside one.
function fitOnTicks(ticks, names) {
  const onTicks = ticks.filter((t) => t.onTick && t.value !== null);
  return fitAxis(onTicks.length >= 3 ? ticks.filter((t) => t.onTick) : ticks, names);
}

// A side whose labels are dates or times, more of them than numbers: linear in time, its
// values milliseconds since 1970 (UTC). Dates drawn at category slots (months of unequal
// length at equal steps) fit no line in time; such a side is left to the category reading.
function timeFit(ticks) {
  const dates = ticks.map((t) => parseLabelDate(t.text || ''));
  const read = dates.filter(Boolean);
  const numbers = ticks.filter((t) => t.value !== null).length;
  if (read.length < 3 || read.length <= numbers) return null;
  const timed = ticks.map((t, k) => ({ ...t, value: dates[k] ? dates[k].value : null }));
  const fit = fitOnTicks(timed, ['linear']);
  if (!fit.calibration) return null;
  return { ticks: timed, ...fit, scale: 'time', timeKind: axisTimeKind(read.map((d) => d.kind)) };
}

// Without tick marks or gridlines a label's centre stands for its tick: close, but only as
// exact as the text's alignment, so such a fit is reported as an estimate, not used.
// Labels set upright in the chart's one font stand centred where their ticks would be, to a
// pixel: without tick marks or gridlines, four or more of them (one more than ticks need,
// as no mark confirms their places) that agree to a pixel calibrate the axis. Labels set
// at an angle are anchored at one end, not centred, and their boxes are taller than the
// font, as the other axis's labels show it (fontHeight): those stay an estimate.
function centredLabels(used, maxError, fontHeight) {
  if (!fontHeight || used.length < 4 || !(maxError <= 1)) return false;
  return used.every((t) => !t.onTick && Math.abs(t.height - fontHeight) <= 1);
}

function axisResult(read, fontHeight) {
  const { used, maxError, ticks: all, ...rest } = read;
  const plain = ({ pixel, text, value }) => ({ pixel, text, value });
  if (rest.scale === 'category') {
    const ticks = all.filter((t) => t.text).map((t) => ({ ...plain(t), value: null }));
    const confidence = { ticksUsed: ticks.length, labelsRead: all.length, labelsRejected: 0 };
    return { ...rest, ticks, confidence };
  }
  const rejected = rest.rejected || [];
  const result = {
    ...rest,
    ticks: (used || all).map(plain),
    rejected,
    confidence: {
      ticksUsed: used ? used.length : 0,
      labelsRead: all.length,
      labelsRejected: rejected.length,
    },
  };
  if (!result.calibration) return result;
  const doubt =
    !used.every((t) => t.onTick) && !centredLabels(used, maxError, fontHeight)
      ? "no tick marks or gridlines: the labels' centres are only as exact as their alignment"
      : maxError > 1.5
        ? `ticks stray ${maxError.toFixed(1)} px from the fit`
        : null;
  // A calibration in doubt is no calibration; its estimate stays for a person to check.
  if (doubt)
    return {
      ...result,
      calibration: null,
      estimate: result.calibration,
      confident: false,
      reason: doubt,
    };
  return result;
}

function choose(primary, secondary, fontHeight) {
  if (primary.calibration || primary.scale === 'category') return axisResult(primary, fontHeight);
  if (secondary.calibration) return axisResult(secondary, fontHeight);
  return axisResult(
    primary.ticks.length || !secondary.ticks.length ? primary : secondary,
    fontHeight,
  );
}

// The height of the upright labels of the sides given, the median of their boxes; null
// with fewer than two.
function labelHeight(layout, sideIndices) {
  const heights = sideIndices
    .flatMap((i) => layout.sides[i].labels)
    .map((b) => b.y1 - b.y0 + 1)
    .sort((a, b) => a - b);
  return heights.length >= 2 ? heights[Math.floor(heights.length / 2)] : null;
}

const isCalibrated = (side) => Boolean(side.calibration && side.confident);

// A y side whose upright labels calibrate nothing is read again as labels at 90 degrees,
// upward then downward; a reading is kept only when it calibrates the side.
async function turnedSide(image, layout, sideIndex, upright, offsetText) {
  if (isCalibrated(upright) || upright.ticks.length === 0) return upright;
  const labels = joinTurnedLabels(layout.sides[sideIndex].labels);
  const sides = layout.sides.map((s, i) => (i === sideIndex ? { ...s, labels } : s));
  const turned = { ...layout, sides };
  for (const turn of [1, -1]) {
    const texts = await readTurnedLabels(image, layout.background, labels, turn);
    const side = readSide(turned, sideIndex, texts, offsetText);
    if (isCalibrated(side)) return side;
  }
  return upright;
}

// Labels set at 45 degrees along an x axis stand in boxes as tall as they are wide and
// taller than the font (as the y labels show it): most of a side's boxes so.
function slanted(labels, fontHeight) {
  const tall = labels.filter((b) => b.y1 - b.y0 + 1 >= 1.5 * fontHeight);
  return fontHeight > 0 && labels.length >= 3 && 2 * tall.length >= labels.length;
}

// An x side whose labels are slanted and calibrate nothing upright is read again at 45
// degrees, upward then downward; a reading is kept only when it calibrates the side.
async function slantedSide(image, layout, sideIndex, upright, offsetText, fontHeight) {
  const { labels } = layout.sides[sideIndex];
  if (isCalibrated(upright) || !slanted(labels, fontHeight)) return upright;
  for (const turn of [0.5, -0.5]) {
    const texts = await readTurnedLabels(image, layout.background, labels, turn, fontHeight);
    const side = readSide(layout, sideIndex, texts, offsetText);
    if (isCalibrated(side)) return side;
  }
  return upright;
}

// image: { width, height, data } (RGBA); layout: the axes part of its chart layout
// (findLayout(image).axes). Resolves to { x, y }.
async function readAxesOfImage(image, found) {
  const layout = withJoinedWords(found);
  const offsets = offsetBoxes(layout);
  const boxes = [...layout.sides.flatMap((s) => s.labels), ...offsets.filter(Boolean)];
  const texts = await readLabels(image, layout.background, boxes);
  let at = 0;
  const own = layout.sides.map((s) => texts.slice(at, (at += s.labels.length)));
  const offsetTexts = offsets.map((box) => (box ? texts[at++] : null));
  const sides = layout.sides.map((s, i) => readSide(layout, i, own[i], offsetTexts[i]));
  for (const i of [1, 3]) sides[i] = await turnedSide(image, layout, i, sides[i], offsetTexts[i]);
  const yHeight = labelHeight(layout, [1, 3]);
  for (const i of [0, 2]) {
    sides[i] = await slantedSide(image, layout, i, sides[i], offsetTexts[i], yHeight);
  }
  const x = choose(sides[0], sides[2], yHeight);
  const y = choose(sides[1], sides[3], labelHeight(layout, [0, 2]));
  return { x, y, frame: layout.frame };
}

module.exports = { readAxesOfImage };
