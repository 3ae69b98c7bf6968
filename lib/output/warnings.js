'use strict';

// Warnings of a digitization that ran but found nothing a user can use, each a line
// that says why and what to change: a region outside the image, no pixel of the colour
// (with the nearest colours the image does have), pixels of the colour that are only
// specks or lie outside the plot area, every such pixel excluded, pixels that form no
// shape of the mode's kind, a curve whose fraction keeps none of its points, or a chart
// in which no series was found.
const { colorCountsAsync: colorCounts } = require('../selection/pixels');
const { modeFacts } = require('../modes');
const { toHex } = require('../selection/color');

// The fractions that keep curve points: every point, then every 2nd to 16th.
const curveFractions = [0.05, 0.051, 0.052, 0.053, 0.054, 0.055];
const nearestShown = 3;

function distanceText({ r, g, b }, color) {
  const value = parseInt(color.slice(1), 16);
  const distance = Math.hypot((value >> 16) - r, ((value >> 8) & 255) - g, (value & 255) - b);
  return String(Number(distance.toFixed(2)));
}

// What one point is drawn as, in the words of a message.
const kindNames = {
  blobs: 'cluster of dots',
  markers_line: 'marker',
  markers: 'marker',
  polyline: 'line',
  horizontal_bars: 'horizontal bar',
  vertical_bars: 'vertical bar',
  histogram: 'histogram bar',
  step_line: 'step',
};

function outsideImage({ width, height }, region) {
  if (!region) return null;
  const [x0, y0, x1, y1] = region;
  if (x1 >= 0 && y1 >= 0 && x0 <= width - 1 && y0 <= height - 1) return null;
  return `the region [${region.join(', ')}] lies outside the image (${width} x ${height} pixels): give a region inside it`;
}

// A JPEG's shades of the colour lie within this distance of it.
const sameColour = 24;

// Pixels of the colour that the colour model did not take: specks of at most two pixels
// (dropped as noise), or ink outside the plot area it reads.
async function notTaken(image, { rgb, region }, plotArea) {
  const inside = await colorCounts(image, 1, { region: region ?? plotArea, nearestTo: rgb });
  const hex = toHex(rgb.r, rgb.g, rgb.b);
  if (inside.length > 0 && Number(distanceText(rgb, inside[0].color)) <= sameColour) {
    return `the ${inside[0].pixels} pixels of the colour ${hex} in the plot area are specks of at most 2 pixels, dropped as noise: give a tolerance (0 takes them as they are)`;
  }
  const anywhere = await colorCounts(image, 1, { nearestTo: rgb });
  if (anywhere.length > 0 && Number(distanceText(rgb, anywhere[0].color)) <= sameColour) {
    return `the colour ${hex} is only outside the plot area [${plotArea.join(', ')}] that the colour model reads: give a region, or a tolerance`;
  }
  return null;
}

function noPoint(selected, mode, why) {
  const kind = mode ? kindNames[modeFacts[mode].kind] : null;
  const shape = kind ? ` no ${kind} (mode ${mode})` : ' no shape plotsift traces';
  // A reason that only repeats the settings given says nothing more.
  const said = why && !/: as given$/.test(why) ? `: ${why}` : '';
  return `the ${selected} pixels selected form${shape}${said}; try another mode, or leave the mode open`;
}

// tolerance null: the colour model of the analysis chose the pixels.
async function noMatch(image, { rgb, tolerance, region }) {
  const outside = outsideImage(image, region);
  if (outside) return outside;
  const within = tolerance === null ? '' : ` within tolerance ${tolerance}`;
  const wanted = `no pixel matches the colour ${toHex(rgb.r, rgb.g, rgb.b)}${within}`;
  const nearest = await colorCounts(image, nearestShown, { region, nearestTo: rgb });
  const where = region ? 'the region' : 'the image';
  if (nearest.length === 0) return `${wanted}: ${where} has no opaque pixel`;
  const listed = nearest.map(
    ({ color, pixels }) => `${color} (distance ${distanceText(rgb, color)}, ${pixels} pixels)`,
  );
  const change = tolerance === null ? '' : ' or raise the tolerance';
  return `${wanted}; the nearest colours in ${where} are ${listed.join(', ')}: use one of them as the colour${change}`;
}

function curveKeepsNothing({ mode, fraction }) {
  return modeFacts[mode].kind === 'polyline' && !curveFractions.includes(fraction);
}

// `pixels` are those of the colour left after the exclusions (pixels.excluded the number
// removed) and `found` the points traced from them. The colours of the image are counted
// on the runtime's thread pool.
async function digitizeWarnings(image, { pixels, found }, checked) {
  const matched = pixels.xs.length + pixels.excluded;
  if (matched === 0) return [await noMatch(image, checked.selection)];
  if (pixels.xs.length === 0) {
    return [`all ${matched} pixels of the colour lie in the excluded rectangles: exclude less`];
  }
  if (found.x.length === 0 && curveKeepsNothing(checked.extraction)) {
    return [
      `the fraction ${checked.extraction.fraction} keeps no point of a curve: use 0.05 to keep every point, or 0.051 to 0.055 for every 2nd to 16th`,
    ];
  }
  if (found.x.length === 0) return [noPoint(pixels.xs.length, checked.extraction.mode)];
  return [];
}

// The same for a digitization whose selection or settings the analysis chose.
async function automaticWarnings(image, result, { selection }) {
  if (selection.rgb === null) return seriesWarnings(image, result, selection);
  if (result.selected === 0) {
    const plotArea = result.selectionArea?.plotArea;
    const other =
      plotArea &&
      !outsideImage(image, selection.region) &&
      (await notTaken(image, selection, plotArea));
    return [other || (await noMatch(image, selection))];
  }
  if (result.x.length === 0) {
    return [noPoint(result.selected, result.settings?.mode, result.settings?.reasons?.[0])];
  }
  return [];
}

// Without a colour: every series found, traced; a line for each that gave no point.
function seriesWarnings(image, { series }, { region }) {
  const outside = outsideImage(image, region);
  if (outside) return [outside];
  if (series.length === 0) {
    return [
      'no series found: no ink inside the plot area reads as a data series; give its colour (plotsift colors lists them)',
    ];
  }
  return series
    .filter((one) => one.x.length === 0)
    .map((one) =>
      one.selected === 0
        ? `series ${one.color}: none of its pixels lies in the region or the plot area`
        : `series ${one.color}: ${noPoint(one.selected, one.settings?.mode, one.settings?.reasons?.[0])}`,
    );
}

module.exports = { digitizeWarnings, automaticWarnings };
