/** The thirteen mode names that `trace` accepts; any other name gives an empty array. */
export type Mode =
  | 'point_density'
  | 'points_curves-fission'
  | 'points_curves-horizontal'
  | 'points-horizontal'
  | 'points-fission'
  | 'curves-horizontal'
  | 'curves-fission'
  | 'bar_horizontal-fission'
  | 'bar_vertical-fission'
  | 'bar_horizontal-horizontal'
  | 'bar_vertical-horizontal'
  | 'histogram'
  | 'step_size_graph';

/**
 * A mode name where options take one: any string is accepted, so options built in a
 * variable or read from a file need no cast, and a name that is not one of the
 * thirteen throws a TypeError whose message starts with "mode". Editors still offer the
 * thirteen names.
 */
export type ModeName = Mode | (string & {});

/** Pixel coordinates: a plain array of numbers or any typed array of numbers. */
export type Coordinates = ArrayLike<number>;

/**
 * Groups the pixels (xs[i], ys[i]), i < ceil(count), by the method the mode names and
 * returns the data points, still in pixel coordinates, as one flat array: with n points,
 * `result.slice(0, n)` are the x values and `result.slice(n)` the y values.
 *
 * @param xs x pixel coordinates (x grows to the right)
 * @param ys y pixel coordinates (y grows downward)
 * @param count how many elements of each are read (none for 0, negative or NaN)
 * @param size the size parameter in pixels
 * @param mode one of the thirteen mode names (any value is converted to a string)
 * @param fraction the cluster fraction; for curves also the thinning selector
 * @throws TypeError when count, size or fraction is not a number, an element is not a
 *   number, count goes beyond the arrays, or the mode cannot be converted to a string
 * @throws RangeError when the answer cannot be represented (e.g. more vertical
 *   compartments than 2^31 - 1) or memory runs out
 */
export function trace(
  xs: Coordinates,
  ys: Coordinates,
  count: number,
  size: number,
  mode: ModeName,
  fraction: number,
): number[];

/** Pixel coordinates of the selected pixels, in row-major scan order. */
export interface Pixels {
  xs: ArrayLike<number>;
  ys: ArrayLike<number>;
}

/** Points as two lists of equal length: point j is (x[j], y[j]). */
export interface Points {
  x: Float64Array;
  y: Float64Array;
}

export interface ExtractOptions {
  /** The chart kind and grouping method; any other name throws a TypeError. */
  mode: ModeName;
  /** The size parameter in pixels, positive and finite (default 1). */
  size?: number;
  /** The cluster fraction, between 0 and 1 (default 0.05); for curves also the thinning selector. */
  fraction?: number;
}

/**
 * trace with named options: the points of one series, still in pixel coordinates.
 * @throws TypeError for an unknown mode, option values of the wrong type or pixels that
 *   are not two lists of numbers; RangeError for a size that is not positive and finite,
 *   a fraction outside [0, 1] or lists of different lengths
 */
export function extract(pixels: Pixels, options: ExtractOptions): Points;

/** A decoded RGBA image: 4 bytes a pixel, rows from the top. */
export interface RgbaImage {
  width: number;
  height: number;
  data: Uint8Array | Uint8ClampedArray;
}

/** [x0, y0, x1, y1] in pixels, both corners included. */
export type Region = readonly [number, number, number, number];

export interface ColorOptions {
  /** The series colour as hex text: "#rrggbb", "rrggbb" or "#rgb". */
  color: string;
  /** The largest Euclidean RGB distance from the colour that still matches (default 0). */
  tolerance?: number;
  /** Only pixels inside this rectangle. */
  region?: Region;
  /**
   * More matching pixels than this are refused with a RangeError that says to lower the
   * tolerance or give a region (default 16e6; Infinity for no limit).
   */
  maxSelected?: number;
}

/**
 * The pixels of one colour, in row-major order (y outer, x inner), as x = column and
 * y = row from the top-left corner. Fully transparent pixels never match.
 * @throws TypeError for a colour that is not hex text, image data that is not a
 *   Uint8Array, Uint8ClampedArray or Buffer, or a malformed image or region; RangeError
 *   for a negative tolerance, a region with x0 > x1 or y0 > y1, or more matching pixels
 *   than maxSelected
 */
export function pixelsOfColor(
  image: RgbaImage,
  options: ColorOptions,
): { xs: Float64Array; ys: Float64Array };

/** Two reference pixels of one axis with their data values: [[pixel1, value1], [pixel2, value2]]. */
export type Axis = readonly [readonly [number, number], readonly [number, number]];

/** A pixel of the chart and the data values it stands for (a clicked tick or grid crossing). */
export interface CalibrationPoint {
  px: number;
  py: number;
  x: number;
  y: number;
}

export interface CalibrationOptions {
  /** Maps x pixel coordinates; without it x stays in pixels. */
  xAxis?: Axis;
  /** Maps y pixel coordinates; without it y stays in pixels. Inverted axes need no flag. */
  yAxis?: Axis;
  /** Interpolate log10 of the x values (both values must be positive). */
  logX?: boolean;
  /** Interpolate log10 of the y values (both values must be positive). */
  logY?: boolean;
  /**
   * Three or more points of known value (at most 100), in place of xAxis and yAxis: both
   * values of a pixel follow from both its coordinates (an affine map, fitted in least
   * squares past three points, on log10 of a log axis' values), so a rotated or sheared
   * scan is calibrated. Refused with a RangeError when the pixels, or the values, lie
   * on one line.
   */
  calibrationPoints?: readonly CalibrationPoint[];
}

/**
 * Pixel coordinates to data values, each axis by linear (or log10) interpolation
 * through its two reference pixels (each reference pixel gives back its value exactly),
 * or both at once through calibrationPoints.
 * @throws RangeError when the two reference pixels (or values) of an axis are equal, or
 *   a log axis has a value that is not positive; TypeError for malformed options
 */
export function calibrate(
  points: { x: ArrayLike<number>; y: ArrayLike<number> },
  options?: CalibrationOptions,
): Points;

/** The formats readImage decodes, as its result names them. */
export type ImageFormat = 'png' | 'jpeg' | 'webp' | 'gif' | 'tiff' | 'avif' | 'svg';

/** An image file: its path, its path as bytes (a name that is not UTF-8), or its bytes. */
export type ImageSource = string | { readonly path: string | Uint8Array } | Uint8Array;

export interface ImageOptions {
  /**
   * An image whose header declares more pixels than this is refused before it is
   * decoded (default 100e6; Infinity for no limit).
   */
  maxPixels?: number;
  /** The dots per inch an SVG is drawn at (default: enough for 1000 pixels across). */
  density?: number;
}

export interface DecodedImage extends RgbaImage {
  /**
   * 8-bit sRGB RGBA (a Node.js Buffer), the EXIF orientation applied, the first frame of
   * an animation.
   */
  data: Uint8Array;
  format: ImageFormat;
}

/**
 * Decodes a PNG (8 or 16 bits, grey, palette, alpha, interlaced), JPEG (baseline,
 * progressive, arithmetic-coded, grey, CMYK), WebP, GIF, TIFF, AVIF or SVG image.
 * Only regular files are read.
 * @returns a Promise that rejects with an ImageError (one line naming the file) for a
 *   file that is missing or not a regular file (code ERR_IMAGE_READ), in another format
 *   (ERR_IMAGE_FORMAT), damaged (ERR_IMAGE_DAMAGED) or over maxPixels
 *   (ERR_IMAGE_TOO_LARGE); with a TypeError or RangeError of code ERR_OPTION for bad
 *   options
 */
export function readImage(source: ImageSource, options?: ImageOptions): Promise<DecodedImage>;

/**
 * Options of digitize. Only what is given is fixed: without `tolerance` the pixels are
 * chosen by the colour model (at least half covered by the colour against the plot's
 * background, inside the plot area, legend left out, short occlusions bridged); without
 * `mode` (and `size`, `fraction`) the settings are chosen from the mask; without `color`
 * every series found is traced. With `color`, `tolerance` and `mode` the result is
 * exactly that of the fixed-radius selection and the given mode.
 */
export interface DigitizeOptions extends Omit<CalibrationOptions, 'xAxis' | 'yAxis'>, ImageOptions {
  /**
   * Maps x pixel coordinates. Left out or 'auto': read from the chart's tick labels and
   * used when the reading is confident; null: x stays in pixels.
   */
  xAxis?: Axis | 'auto' | null;
  /** As xAxis, for y. */
  yAxis?: Axis | 'auto' | null;
  color?: string;
  tolerance?: number;
  region?: Region;
  /** Rectangles whose pixels are left out of the selection. */
  exclude?: readonly Region[];
  /**
   * Rectangles whose pixels join the selection as the colour's (the page's mask pen); an
   * excluded rectangle still leaves them out. Needs a color.
   */
  include?: readonly Region[];
  /**
   * As in pixelsOfColor; under the colour model (no tolerance) a series of more pixels
   * than this, blends of the colour included, is refused with a RangeError of code
   * ERR_LIMIT.
   */
  maxSelected?: number;
  mode?: ModeName;
  size?: number;
  fraction?: number;
  /**
   * For a PDF (or an SVG): the page (from 1) and the figure on it (from 1, as
   * readDocument lists them). Left out, a document with one figure gives that one.
   */
  page?: number;
  figure?: number;
  /**
   * For a figure of several panels (a grid of subplots): the panel (from 0, as analyze
   * lists them) read as a chart of its own. Pixel options and results stay in the
   * figure's pixels. A chart of one panel has panel 0 only. Left out, a figure of several
   * panels is read panel by panel (`panels` in the result).
   */
  panel?: number;
}

/** What digitize chose where the caller left the choice open, and why (one line each). */
export interface ChosenSettings {
  /**
   * The mode (points_curves-fission for markers on a line); null when nothing was found;
   * 'vector' for a document's figure read from its drawing, where no mode traced pixels
   * (size and fraction then null, kind 'markers', 'line', 'bars', 'error bars' or 'box plot').
   */
  mode: Mode | 'vector' | null;
  size: number | null;
  fraction: number | null;
  /** The chart kind read off the mask: "markers", "line", "vertical bars", ..., or the evidence read: "error bars", "box plot", "band", "stacked bars". */
  kind: string;
  reasons: string[];
  /** "coverage" (the colour model) or "tolerance T" (the fixed radius). */
  selection?: string;
  /** "x" for a line read with one y per x: its points are listed in increasing x. */
  sort?: 'x';
}

export interface Digitized extends Points {
  /** The same points in pixel coordinates. */
  pixelX: Float64Array;
  pixelY: Float64Array;
  width: number;
  height: number;
  /** The image's format; for a vector figure, the document's ('pdf' or 'svg'). */
  format: ImageFormat | 'pdf';
  /** How many pixels matched the colour (and were not excluded); a vector series' points. */
  selected: number;
  /**
   * Lines that say why the result is empty and what to change: no pixel of the colour
   * (with the nearest colours present), or a curve fraction that keeps no point.
   */
  warnings: string[];
  /** Present when digitize chose the selection or settings itself. */
  settings?: ChosenSettings;
  /** For markers on a line (chosen automatically): how many leading points are markers. */
  markerCount?: number;
  /**
   * The category of each point, when an axis was read as categorical; or, on a time axis
   * read from dates, each point's date in ISO 8601 at the axis' timeKind.
   */
  label?: string[];
  /**
   * Error bars (chosen automatically): per point the lower and upper whisker ends in data
   * units, NaN where that whisker is not drawn; for a band, the edges of the band at the
   * point.
   */
  lower?: Float64Array;
  upper?: Float64Array;
  /** Horizontal error bars: per point the left and right whisker ends. */
  left?: Float64Array;
  right?: Float64Array;
  /**
   * Stacked bars: per point (a segment's top, y) the segment's bottom and its own value,
   * y - base; on horizontal bars (barOrientation) the point is the segment's right end, x,
   * base its left end and segment x - base.
   */
  base?: Float64Array;
  segment?: Float64Array;
  barOrientation?: 'horizontal';
  /**
   * Bars with their values printed over them (beside the ends of horizontal bars): per bar
   * the number the OCR read there (NaN where none); where it disagrees with the bar's value by more than its
   * rounding and a pixel, a warning says so.
   */
  printed?: Float64Array;
  /** The evidence fields in pixel coordinates (y grows downward: pixelLower > pixelUpper). */
  pixelLower?: Float64Array;
  pixelUpper?: Float64Array;
  pixelLeft?: Float64Array;
  pixelRight?: Float64Array;
  pixelBase?: Float64Array;
  /**
   * A box plot: one box per point (the point is its position and median), in data units,
   * and the same boxes in pixels with each body's width across the value axis.
   */
  boxes?: BoxPlot[];
  pixelBoxes?: PixelBoxPlot[];
  boxOrientation?: 'vertical' | 'horizontal';
  /** The calibration used, and for each axis where it came from. */
  calibration: Calibration;
  /** Present when the colour model chose the pixels (no tolerance given): what it read. */
  selectionArea?: SelectionArea;
  /** For a figure of a document: which one it is and how it was read. */
  document?: DocumentFigureRead;
  /**
   * The panel read (its points in the figure's pixels): with the panel option, or 0 for
   * a figure image of several panels, whose first panel's points these are.
   */
  panel?: number;
  /**
   * A vector figure's series picked by colour: its colour, its legend name (null without
   * one), its kind and its panel (from 0), beside the figure's panels. An automatic
   * reading of an image gives the name too: the colour's legend entry as printed (OCR),
   * null where the chart has no legend or the entry was not read.
   */
  color?: string;
  name?: string | null;
  kind?: 'markers' | 'line' | 'bars' | 'box plot';
  /**
   * A vector figure's panels; or, for a figure image of several panels, each panel's own
   * reading of the colour, its points among them.
   */
  panels?: VectorPanel[] | (ImagePanel & PanelPoints)[];
}

/** A panel of a figure image as digitize reads it, in the figure's pixels. */
export interface ImagePanel {
  panel: number;
  /** The panel with its labels, titles and legend. */
  box: Region;
  plotArea: Region;
  calibration: Calibration;
  selectionArea?: SelectionArea;
  warnings: string[];
}

/** One panel's reading of a colour: its points and what it chose, as Digitized gives them. */
export type PanelPoints = Omit<
  Digitized,
  'width' | 'height' | 'format' | 'panels' | 'panel' | 'calibration' | 'selectionArea' | 'warnings'
>;

/**
 * One box of a box plot: its position across the value axis and, along it, the whisker
 * ends (min, max), quartiles, median, the mean marker (NaN when none is drawn) and the
 * outliers.
 */
export interface BoxPlot {
  position: number;
  min: number;
  q1: number;
  median: number;
  q3: number;
  max: number;
  mean: number;
  outliers: number[];
}

export interface PixelBoxPlot extends Omit<BoxPlot, 'outliers'> {
  width: number;
  outliers: Float64Array;
}

/**
 * The part of the image the colour model reads: the plot area (or the region given),
 * with the legend's box left out.
 */
export interface SelectionArea {
  plotArea: [number, number, number, number];
  legend: [number, number, number, number] | null;
}

/** One axis of a result's calibration. */
export interface CalibrationAxis extends Partial<Omit<ReadAxis, 'calibration' | 'scale'>> {
  /** given: by the caller; auto: read from the image; none: the axis stays in pixels. */
  source: 'given' | 'auto' | 'none';
  scale: 'linear' | 'log' | 'category' | 'time' | null;
  calibration: [[number, number], [number, number]] | null;
  /** Why an axis stays in pixels. */
  reason?: string;
}

/**
 * xAxis, yAxis, logX and logY are the calibration in the form digitize's options take,
 * to give again (xAxis is the pair list of x.calibration); x and y say for each axis
 * where it came from and what was read.
 */
export interface Calibration {
  xAxis: [[number, number], [number, number]] | null;
  yAxis: [[number, number], [number, number]] | null;
  logX: boolean;
  logY: boolean;
  /**
   * With a calibration by points, given or read from a turned chart's axes: the points,
   * the form the option takes.
   */
  calibrationPoints?: CalibrationPoint[];
  /** With a calibration by points, given or read from a turned chart's axes: the map. */
  affine?: AffineCalibration;
  /** A vector figure's axes are TextAxis (positions in page points), or 'none' where unread. */
  x: CalibrationAxis | TextAxis;
  y: CalibrationAxis | TextAxis;
  /**
   * A chart turned on the page (a scan): the degrees it is turned counter-clockwise as
   * seen. It was read upright; the ticks and the pairs of x and y give pixels along the
   * spines (the bottom one for x, the left one for y). Where both axes were read, their
   * map is the calibration by points of their four reference ticks (calibrationPoints,
   * affine), and xAxis and yAxis are null.
   */
  skewDegrees?: number;
}

/**
 * An affine calibration: x (log10 x on a log axis) = a px + b py + c with
 * coefficients.x = [a, b, c], and y likewise; offsets: each point's distance in pixels
 * from where the map puts its values (a warning names one off by more than a hundredth
 * of the points' spread).
 */
export interface AffineCalibration {
  points: CalibrationPoint[];
  logX: boolean;
  logY: boolean;
  coefficients: { x: [number, number, number]; y: [number, number, number] };
  offsets: number[];
}

/** digitize without a colour: one entry per series found. */
export interface DigitizedSeries {
  width: number;
  height: number;
  format: ImageFormat | 'pdf';
  warnings: string[];
  calibration: Calibration;
  selectionArea?: SelectionArea;
  series: (Omit<
    Digitized,
    'width' | 'height' | 'format' | 'warnings' | 'calibration' | 'selectionArea'
  > & {
    color: string;
    settings: ChosenSettings;
    /**
     * Its legend name as printed (null where none was read); a vector figure's series
     * also its kind; its panel (from 0) in a figure of several panels.
     */
    name?: string | null;
    kind?: 'markers' | 'line' | 'bars' | 'box plot';
    panel?: number;
  })[];
  /** For a figure of a document: which one it is and how it was read. */
  document?: DocumentFigureRead;
  /**
   * A vector figure's panels, each with its axes (read from the text) and legend; or a
   * figure image's panels, read one by one: the series of every panel are listed above,
   * each with its panel, and calibration and selectionArea are the first panel's.
   */
  panels?: VectorPanel[] | ImagePanel[];
}

/** A panel of a vector figure: its box, its axes (read from the text) and its legend. */
export interface VectorPanel {
  /** From 0, as each series' `panel` and the `panel` option. */
  panel: number;
  box: Box;
  axes: { x: TextAxis; y: TextAxis };
  legend: { name: string; color: string; box: Box }[];
}

/** A box [x0, y0, x1, y1] in points, y downward from the page's top left. */
export type Box = [number, number, number, number];

/** An axis of a vector figure, calibrated from its tick labels and tick marks. */
export interface TextAxis {
  source: 'text';
  scale: 'linear' | 'log';
  /** Two [position in points, value] pairs: the outermost labelled ticks. */
  calibration: [[number, number], [number, number]];
  /** The tick labels read, as the text layer holds them. */
  labels: string[];
  ticks: number;
  /**
   * Panels sharing this axis label it on one panel only: this panel's ticks stand where
   * that panel's do, and its labels and calibration are that panel's.
   */
  shared?: true;
}

/** A figure on a page of a document, as readDocument lists it. */
export interface DocumentFigure {
  figure: number;
  box: Box;
  kind: 'vector' | 'raster';
  /** A vector chart whose axes are read from its text (digitize reads it exactly). */
  exact: boolean;
  caption: string | null;
  label: string | null;
  panels?: number;
  /** Why a vector figure cannot be read exactly. */
  reason?: string;
  image?: { width: number; height: number };
  /** The image covers the page. */
  scanned?: boolean;
}

/** Which figure of a document a result is, and how it was read. */
export interface DocumentFigureRead extends Pick<
  DocumentFigure,
  'figure' | 'box' | 'kind' | 'exact' | 'caption' | 'label' | 'image' | 'scanned'
> {
  page: number;
}

export interface DocumentListing {
  format: 'pdf' | 'svg';
  pageCount: number;
  pages: { number: number; width: number; height: number; figures: DocumentFigure[] }[];
}

export interface DocumentOptions {
  /** Pages a document may have (default 2000). */
  maxPages?: number;
}

/**
 * A PDF's (or an SVG's) pages and the figures on each. The file is read in a thread of
 * its own, under limits on pages, operators, characters, nesting, image size, inflated
 * streams, time and memory; no script runs and nothing is fetched.
 * @returns a Promise that rejects with a DocumentError (ERR_DOCUMENT_DAMAGED,
 *   ERR_DOCUMENT_LIMIT) or an option error
 */
export function readDocument(
  source: ImageSource,
  options?: DocumentOptions,
): Promise<DocumentListing>;

/**
 * A chart image (as readImage takes it) to data points: decodes it, selects the pixels
 * of the colour, extracts the points by the mode and calibrates them. Options are
 * checked before the file is read.
 * @returns a Promise that rejects with a TypeError or RangeError of code ERR_OPTION for
 *   bad options (as readImage, extract, pixelsOfColor and calibrate), or with an
 *   ImageError as readImage
 */
export function digitize(
  source: ImageSource,
  options: DigitizeOptions & { color: string },
): Promise<Digitized>;
export function digitize(source: ImageSource, options?: DigitizeOptions): Promise<DigitizedSeries>;

/** A line of the plot: a gridline, at its centre position, with its thickness in pixels. */
export interface Gridline {
  orientation: 'horizontal' | 'vertical';
  position: number;
  thickness: number;
  color: string;
}

export interface AnalyzedSeries {
  /** The pure colour the series' shades blend from. */
  color: string;
  /** Pixels of the plot area at least half covered by it. */
  pixels: number;
  /** Its legend swatch and where its label starts, when a legend was found. */
  legend: { swatch: Region; label: [number, number] } | null;
  suggested: Omit<ChosenSettings, 'selection'>;
}

export interface Analysis {
  width: number;
  height: number;
  /** The plot area's background colour. */
  background: string;
  /** The plot area, spines included: [x0, y0, x1, y1]. */
  plotArea: Region;
  gridlines: Gridline[];
  legend: {
    box: Region;
    /** name: the entry's text as printed (OCR), null where none was read. */
    entries: { color: string; swatch: Region; label: [number, number]; name: string | null }[];
  } | null;
  series: AnalyzedSeries[];
  /**
   * A figure of several panels, in reading order: each panel's box (its plot area with
   * its labels), plot area and name as printed above it ("(a)", "B"; OCR, null where none
   * stands or none was read). Empty for a chart of one panel.
   */
  panels: { panel: number; box: Region; plotArea: Region; label: string | null }[];
  /** The axes read from the tick labels (on a turned chart with their turn and affine map). */
  axes: { x: ReadAxis; y: ReadAxis; skewDegrees?: number; affine?: AffineCalibration };
  /**
   * A chart turned on the page (a scan): the degrees it is turned counter-clockwise as
   * seen. It was analysed upright; its boxes are those that hold the upright ones, its
   * gridlines where they cross the plot's middle.
   */
  skewDegrees?: number;
}

/**
 * What plotsift sees in a chart before tracing it: plot area, background, gridlines,
 * legend and the series with their colours, pixel counts and suggested settings.
 * @throws TypeError (code ERR_ARGUMENT) for a source that is neither a path nor bytes;
 *   an ImageError, as readImage, for a file that cannot be read or decoded
 */
export function analyze(source: string | Uint8Array): Promise<Analysis>;

/** A tick of an axis read from the image: where it is and what its label says. */
export interface AxisTick {
  /** Position along the axis in pixels (x for a horizontal axis, y for a vertical one). */
  pixel: number;
  text: string;
  /** The label's number (with the axis' scale label applied); null for a category. */
  value: number | null;
}

/** One axis as read from the image. */
export interface ReadAxis {
  /** The spine the labels stand beside. */
  side: 'bottom' | 'left' | 'top' | 'right';
  /** null when the axis could not be read (see reason). */
  scale: 'linear' | 'log' | 'category' | 'time' | null;
  /** The ticks used (for a category axis every labelled tick). */
  ticks: AxisTick[];
  /** Two reference pixels with their values, the form xAxis and yAxis take; null when refused. */
  calibration: [[number, number], [number, number]] | null;
  /** True when the calibration can be used without a check by eye. */
  confident: boolean;
  /** Root mean square distance in pixels of the ticks used from the fit. */
  residual?: number;
  confidence: { ticksUsed: number; labelsRead: number; labelsRejected: number };
  /** Labels dropped because they break the spacing of the others (misread, most often). */
  rejected?: { pixel: number; text: string; reason: string }[];
  /** Why there is no calibration, or why it is not trusted. */
  reason?: string;
  /** A fit that is not trusted (ticks placed at label centres), for a person to check. */
  estimate?: [[number, number], [number, number]];
  /** The spine's centre across its side, in pixels. */
  spine: number;
  /** The axis' scale or offset label (1e6, +1e6), already applied to the values. */
  offsetText?: string;
  /**
   * A time axis (scale 'time', its values milliseconds since 1970-01-01 UTC; a time of day
   * alone counts from that midnight): what its labels print, which the points' labels
   * follow (2021-03-01, 2021-03-01T12:30, 12:30).
   */
  timeKind?: 'date' | 'datetime' | 'time';
}

/**
 * Reads both axes of a chart: finds the frame, the tick marks and their labels, reads the
 * labels by OCR (offline, with the English model shipped in a package) and fits each axis,
 * linear or log. The OCR engine starts on first use and stays for the process; stopOcr()
 * ends it.
 * @throws an Error named "ImageError" for a file that cannot be read or decoded
 */
export function readAxes(
  source: string | Uint8Array | { width: number; height: number; data: Uint8Array },
): Promise<{
  x: ReadAxis;
  y: ReadAxis;
  frame: { x0: number; y0: number; x1: number; y1: number };
  /**
   * A chart turned on the page: its turn in degrees and, where both axes were read, their
   * map as a calibration by points of their four reference ticks.
   */
  skewDegrees?: number;
  affine?: AffineCalibration;
}>;

/** Ends the OCR engine's worker thread, so that a process that read axes can exit. */
export function stopOcr(): Promise<void>;

/** The limits of digitize calls running at once in this thread. */
export interface DigitizeLimits {
  /** Calls that read and trace at once; more wait, first come first served (default: the cores). */
  calls?: number;
  /** Bytes of work (images and their masks) the running calls hold together (default: half the machine's memory). */
  bytes?: number;
}

/**
 * Sets how many digitize calls run at once and the memory they may hold; a limit left out
 * stays as it is, Infinity lifts it. Calls already waiting start as soon as they fit.
 * @throws TypeError or RangeError (code ERR_OPTION) for a limit that is not a whole number
 *   of 1 or more, or an unknown key
 */
export function setDigitizeLimits(limits?: DigitizeLimits): void;

/** The thirteen mode names, in the order of the mode table. */
export const modes: readonly Mode[];

/**
 * The stable codes of plotsift's errors (`error.code`); branch on these, not on messages.
 * Errors about an option carry ERR_OPTION (and `option`, its name), about an argument
 * ERR_ARGUMENT, and stay TypeError or RangeError; every other refusal is a PlotsiftError.
 */
export const codes: {
  readonly ARGUMENT: 'ERR_ARGUMENT';
  readonly OPTION: 'ERR_OPTION';
  readonly IMAGE_READ: 'ERR_IMAGE_READ';
  readonly IMAGE_FORMAT: 'ERR_IMAGE_FORMAT';
  readonly IMAGE_DAMAGED: 'ERR_IMAGE_DAMAGED';
  readonly IMAGE_TOO_LARGE: 'ERR_IMAGE_TOO_LARGE';
  readonly PROJECT: 'ERR_PROJECT';
  readonly DOCUMENT_DAMAGED: 'ERR_DOCUMENT_DAMAGED';
  readonly DOCUMENT_LIMIT: 'ERR_DOCUMENT_LIMIT';
  readonly DOCUMENT_FIGURE: 'ERR_DOCUMENT_FIGURE';
  readonly DOCUMENT_AXES: 'ERR_DOCUMENT_AXES';
  readonly USAGE: 'ERR_USAGE';
  readonly OUTPUT: 'ERR_OUTPUT';
  readonly INTERRUPTED: 'ERR_INTERRUPTED';
  readonly NATIVE: 'ERR_PLOTSIFT_NATIVE';
  /** Memory ran out in the native part (a RangeError). */
  readonly OUT_OF_MEMORY: 'ERR_OUT_OF_MEMORY';
  /** A limit of the native core was passed, such as a result longer than an array holds. */
  readonly LIMIT: 'ERR_LIMIT';
  readonly HTTP_REQUEST: 'ERR_HTTP_REQUEST';
  readonly HTTP_TOKEN: 'ERR_HTTP_TOKEN';
  readonly HTTP_FORBIDDEN: 'ERR_HTTP_FORBIDDEN';
  readonly HTTP_NOT_FOUND: 'ERR_HTTP_NOT_FOUND';
  readonly HTTP_METHOD: 'ERR_HTTP_METHOD';
  readonly HTTP_TOO_LARGE: 'ERR_HTTP_TOO_LARGE';
  readonly HTTP_MEDIA_TYPE: 'ERR_HTTP_MEDIA_TYPE';
  readonly INTERNAL: 'ERR_INTERNAL';
};

/** One of the values of `codes`. */
export type ErrorCode = (typeof codes)[keyof typeof codes];

/** An error of plotsift's own, with a stable code; the message is one line. */
export class PlotsiftError extends Error {
  constructor(
    code: ErrorCode,
    message: string,
    props?: { cause?: unknown; [key: string]: unknown },
  );
  readonly code: ErrorCode;
  /** The option whose value or limit the error is about, when there is one. */
  readonly option?: string;
}

/** An image that cannot be read or decoded, or is over maxPixels. */
export class ImageError extends PlotsiftError {
  constructor(
    message: string,
    props?: { file?: string | Uint8Array; reason?: string; code?: ErrorCode; option?: string },
  );
  readonly code:
    'ERR_IMAGE_READ' | 'ERR_IMAGE_FORMAT' | 'ERR_IMAGE_DAMAGED' | 'ERR_IMAGE_TOO_LARGE';
  /** The path as given; undefined for bytes in memory. */
  readonly file: string | Uint8Array | undefined;
  /** The message without the file's name. */
  readonly reason: string | undefined;
}

/** A document that cannot be read, is over a limit, or lacks the figure asked for. */
export class DocumentError extends PlotsiftError {
  constructor(code: ErrorCode, message: string, props?: { [key: string]: unknown });
  readonly code:
    'ERR_DOCUMENT_DAMAGED' | 'ERR_DOCUMENT_LIMIT' | 'ERR_DOCUMENT_FIGURE' | 'ERR_DOCUMENT_AXES';
  /** The path as given; undefined for bytes in memory. */
  readonly file?: string | Uint8Array;
  /** The message without the file's name. */
  readonly reason?: string;
}

/** A project file that cannot be read or does not describe a trace. */
export class ProjectError extends PlotsiftError {
  constructor(message: string, props?: { [key: string]: unknown });
  readonly code: 'ERR_PROJECT';
}

/** A wrong command line (the command exits with status 2). */
export class UsageError extends PlotsiftError {
  constructor(message: string, command?: string);
  readonly code: 'ERR_USAGE';
  /** The subcommand whose help applies. */
  readonly command?: string;
}

/** An output the system refused to write; `cause` is the system's error (EPIPE, ENOSPC). */
export class OutputError extends PlotsiftError {
  constructor(message: string, props?: { file?: string | Uint8Array; cause?: unknown });
  readonly code: 'ERR_OUTPUT';
  readonly file?: string | Uint8Array;
}

/** A request the page server refuses, with the HTTP status it answers. */
export class HttpError extends PlotsiftError {
  constructor(status: number, message: string, option?: string, code?: ErrorCode);
  readonly status: number;
}
