'use strict';

// What plotsift works out about one decoded image, each part once and only when first
// asked for: the chart's layout, the axes read from its tick labels, the series found
// in it (with their legend entries and suggested settings) and the series masks. One
// session serves analyze, digitize, the command and the page's server alike, so the
// page's /analyze and the /trace calls after it analyse the image once. Every part is
// only read once made, never changed, so one can serve many traces.
const addon = require('./addon');
const { analyseChart, findLayout } = require('./analysis/layout');
const { describeSeries } = require('./analysis/series-discovery');
const { readAxesOfImage } = require('./axes/read-axes');
const { maskFor, maskRequest } = require('./planning/auto-digitize');
const { seriesPixels } = require('./analysis/series-pixels');
const { checkAutomaticSize } = require('./selection/automatic-limit');

// The selection the analysis reads each series with: the colour model over the plot
// area, legend left out, nothing else excluded.
const analysisSelection = { tolerance: null, region: null, exclude: [] };

function maskKey(rgb, { tolerance, region, exclude, include }) {
  return JSON.stringify([rgb, tolerance, region ?? null, exclude ?? [], include ?? []]);
}

const sameRgb = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

// The bytes of the typed arrays a mask holds: its pixel lists and blobs, its dot groups'
// and its plan's parts (which may be the mask's own lists), each array once.
function maskBytes(mask) {
  const seen = new Set();
  let bytes = 0;
  const visit = (value, depth) => {
    if (ArrayBuffer.isView(value)) {
      if (!seen.has(value)) bytes += value.byteLength;
      seen.add(value);
    } else if (depth > 0 && value !== null && typeof value === 'object') {
      for (const inner of Object.values(value)) visit(inner, depth - 1);
    }
  };
  // mask.plan.parts[i].pixels.xs lies four levels down.
  visit(mask, 5);
  return bytes;
}

// What the first native analysis reads beside the layout: every series it finds, read
// with the analysis' own selection.
const everySeries = { colors: null, selection: analysisSelection };

class ImageSession {
  #layout = null;
  #analysis = null;
  #wanted;
  // The legend entries the analysis read of the legend box alone, by colour.
  #legends = new Map();
  #axes = null;
  #described = null;
  // The masks the first analysis read and those of the analysis' own selection of an ink
  // of the layout (at most one an ink); of any other colour or selection (a region,
  // exclusions, a tolerance) the latest only, so that a page that tries many colours or
  // rectangles keeps one mask.
  #seriesMasks = new Map();
  #otherMask = null;

  // image: { width, height, data, format } as readImage gives it. wanted: the series the
  // first analysis reads with the layout, { colors: [[r, g, b]] (null: every series the
  // layout finds, [] none), selection (a checked selection), oneChart (none of a figure
  // of several panels, which are read each in a session of its own) }.
  constructor(image, wanted = everySeries) {
    this.image = image;
    this.#wanted = wanted;
    // The mask the latest automatic selection used, for the page's preview.
    this.lastMask = null;
  }

  // The memory the session holds in its image and its masks, in bytes: a page's server
  // keeps its images within a budget of this.
  heldBytes() {
    let bytes = this.image.data.byteLength;
    for (const mask of this.#seriesMasks.values()) bytes += maskBytes(mask);
    if (this.#otherMask) bytes += maskBytes(this.#otherMask.mask);
    return bytes;
  }

  layout() {
    this.#layout ??= findLayout(this.image);
    return this.#layout;
  }

  // The layout and a mask made on the runtime's thread pool, which layout() and mask()
  // then find made: a caller waits for the analysis without holding the JavaScript
  // thread (a server's other requests, a progress line). The layout comes with the masks
  // of the series wanted, in one native analysis of the image.
  async prepareLayout() {
    if (this.#layout) return this.#layout;
    this.#analysis ??= this.#analyse().catch((error) => {
      this.#analysis = null;
      throw error;
    });
    await this.#analysis;
    return this.#layout;
  }

  async #analyse() {
    const { colors, selection, oneChart } = this.#wanted;
    const pens = selection.include?.length > 0;
    const request = pens
      ? { colors: [] }
      : { colors, oneChart, legends: colors?.length !== 0, ...maskRequest(this.image, selection) };
    // A colour that covers more than maxSelected is refused before its mask is made.
    if (colors?.length > 0) await checkAutomaticSize(this.image, selection);
    const analysed = await analyseChart(this.image, request);
    this.#layout ??= analysed.layout;
    const { series, legends } = analysed;
    analysed.colors.forEach((rgb, i) => this.#seriesMasks.set(maskKey(rgb, selection), series[i]));
    for (const { color, legend } of legends) this.#legends.set(JSON.stringify(color), legend);
  }

  async prepareMask(rgb, selection) {
    const layout = await this.prepareLayout();
    if (this.#storedMask(rgb, selection)) return;
    const mask = await maskFor(this.image, layout, rgb, selection, addon.analysisSeriesAsync);
    if (!this.#storedMask(rgb, selection)) this.#storeMask(rgb, selection, mask);
  }

  // Resolves to { x, y, frame } as readAxes does; a failed reading is tried again.
  axes() {
    this.#axes ??= this.prepareLayout()
      .then((layout) => readAxesOfImage(this.image, layout.axes))
      .catch((error) => {
        this.#axes = null;
        throw error;
      });
    return this.#axes;
  }

  // The inks that are series, as the layout tells them.
  series() {
    return this.layout().series;
  }

  // Resolves to each series with its pixel count, legend entry, suggested settings and
  // mask.
  describedSeries() {
    this.#described ??= this.#describe();
    return this.#described;
  }

  // The layout and each series' mask made on the runtime's thread pool first.
  async #describe() {
    const layout = await this.prepareLayout();
    for (const ink of this.series()) await this.prepareMask(ink.rgb, analysisSelection);
    return describeSeries(this.image, layout, (rgb) => this.mask(rgb, analysisSelection));
  }

  // Resolves to the legend entry of the colour rgb ({ swatch, label }), null where the
  // legend has none: from the analysis' mask when it is made, else from the native
  // analysis of the legend box alone (made with the layout, or on the runtime's thread pool).
  async legendEntry(rgb) {
    const made = this.#storedMask(rgb, analysisSelection);
    if (made) return made.legend ?? null;
    const layout = await this.prepareLayout();
    if (!layout.legendBox) return null;
    const alone = this.#legends.get(JSON.stringify(rgb));
    if (alone !== undefined) return alone;
    const box = { box: layout.legendBox };
    const read = await seriesPixels(this.image, layout, rgb, box, addon.analysisSeriesAsync);
    return read.legend ?? null;
  }

  // The pixels of the colour rgb ([r, g, b]) under a checked selection
  // ({ tolerance, region, exclude }), with the blobs and shape facts of the mask.
  mask(rgb, selection) {
    let mask = this.#storedMask(rgb, selection);
    if (!mask) {
      mask = maskFor(this.image, this.layout(), rgb, selection);
      this.#storeMask(rgb, selection, mask);
    }
    this.lastMask = mask;
    return mask;
  }

  #ofAnalysis(rgb, selection) {
    return (
      maskKey(rgb, selection) === maskKey(rgb, analysisSelection) &&
      [...this.layout().inks, ...this.layout().series].some((ink) => sameRgb(ink.rgb, rgb))
    );
  }

  #storedMask(rgb, selection) {
    const key = maskKey(rgb, selection);
    return (
      this.#seriesMasks.get(key) ??
      (this.#otherMask?.key === key ? this.#otherMask.mask : undefined)
    );
  }

  #storeMask(rgb, selection, mask) {
    const key = maskKey(rgb, selection);
    if (this.#ofAnalysis(rgb, selection)) this.#seriesMasks.set(key, mask);
    else this.#otherMask = { key, mask };
  }
}

module.exports = { ImageSession };
