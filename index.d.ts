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
  mode: Mode | string,
  fraction: number,
): number[];
