'use strict';

// The order in which the command prints points: by data x, by data y, or as traced; each
// mode's default is in the mode table (lib/modes.js says why).
const { modeFacts } = require('../modes');
const { ascendingOrder } = require('../shared/point-order');
const { evidenceColumns } = require('../shared/points-text');

const pixelColumn = (key) => `pixel${key[0].toUpperCase()}${key.slice(1)}`;

const sortKeys = Object.freeze(['x', 'y', 'none']);

function defaultSort(mode) {
  return modeFacts[mode]?.sort ?? 'none';
}

// The order of an automatic reading's points: the one its settings chose (x for a line
// with one y per x), else its mode's default; mode: the mode given, when there are no
// settings.
function chosenSort(settings, mode) {
  return settings?.sort ?? defaultSort(settings?.mode ?? mode);
}

// A result (or each of its series) in its chosen order, as digitize gives it.
function inChosenOrder(result) {
  const one = (points) =>
    points.settings?.sort ? orderPoints(points, points.settings.sort) : points;
  return result.series ? { ...result, series: result.series.map(one) } : one(result);
}

// The same points, with their pixel positions, ascending in the data value that `sort`
// names; equal values and NaN (last) keep their order.
function orderPoints(points, sort) {
  if (sort === 'none') return points;
  const order = ascendingOrder(points[sort]);
  const pick = (list) => Float64Array.from(order, (i) => list[i]);
  const carried = [...evidenceColumns, ...evidenceColumns.map(pixelColumn)].filter(
    (key) => points[key],
  );
  return {
    ...points,
    x: pick(points.x),
    y: pick(points.y),
    pixelX: pick(points.pixelX),
    pixelY: pick(points.pixelY),
    ...Object.fromEntries(carried.map((key) => [key, pick(points[key])])),
    ...(points.label ? { label: Array.from(order, (i) => points.label[i]) } : {}),
    ...(points.boxes ? { boxes: Array.from(order, (i) => points.boxes[i]) } : {}),
    ...(points.pixelBoxes ? { pixelBoxes: Array.from(order, (i) => points.pixelBoxes[i]) } : {}),
  };
}

module.exports = { sortKeys, defaultSort, chosenSort, orderPoints, inChosenOrder, pixelColumn };
