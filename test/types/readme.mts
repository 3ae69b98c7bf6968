// The README's examples and the ways users hold options (typed, in plain variables,
// with `as const` and `satisfies`), compiled with tsc --strict against the installed
// package. The lines marked @ts-expect-error must stay errors: the types are not `any`.
import { trace, extract, pixelsOfColor, calibrate, digitize, readImage, modes } from 'plotsift';
import type { Axis, DigitizeOptions, Mode, Points, Region } from 'plotsift';
import plotsift from 'plotsift';

const xs = new Float64Array([2, 3, 4, 2, 3, 4]);
const ys = new Float64Array([5, 5, 5, 6, 6, 6]);
const result: number[] = trace(xs, ys, xs.length, 1, 'bar_vertical-fission', 0.05);
const n = result.length / 2;
export const traced = { x: result.slice(0, n), y: result.slice(n) };
export const fromPlainArrays = trace([1, 2], [1, 1], 2, 1, 'points-fission', 0.05);

export const decoded = await readImage('examples/charts/line.png');
export const linePixels = pixelsOfColor(decoded, { color: '#d62728', region: [60, 20, 460, 280] });
export const bars = await digitize('examples/charts/bars-vertical.png', {
  color: '#ff7f0e',
  mode: 'bar_vertical-fission',
  xAxis: [
    [60, 0],
    [420, 6],
  ],
  yAxis: [
    [280, 0],
    [40, 100],
  ],
});
export const barTops: Float64Array = bars.y;

export const logarithmic: Points = calibrate(
  { x: [0], y: [220] },
  {
    yAxis: [
      [280, 1],
      [40, 10000],
    ],
    logY: true,
  },
);

// Options in a variable: a mode read as a plain string needs no cast.
const modeFromSettings: string = 'curves-fission';
const lineOptions = { mode: modeFromSettings, size: 1, fraction: 0.05 };
export const line = extract({ xs, ys }, lineOptions);

const typed: DigitizeOptions = {
  color: '#1f77b4',
  mode: 'points-fission',
  tolerance: 20,
  region: [0, 0, 100, 50],
};
export const fromTyped = digitize(new Uint8Array(8), typed);

const frozen = {
  color: '#d62728',
  mode: 'curves-fission',
  region: [10, 10, 470, 290],
  xAxis: [
    [60, 0],
    [460, 10],
  ],
  logY: false,
} as const;
export const fromFrozen = digitize('examples/charts/line.png', frozen);

const checked = {
  color: '#2ca02c',
  mode: 'histogram',
  yAxis: [
    [280, 0],
    [40, 50],
  ],
} satisfies DigitizeOptions;
export const fromChecked = digitize('examples/charts/histogram.png', checked);

const region = [0, 0, 1, 0] as const satisfies Region;
const xAxis: Axis = [
  [0, 0],
  [1, 1],
];
const image = { width: 2, height: 1, data: new Uint8Array(8) };
export const selected = pixelsOfColor(image, { color: '#000', region });
export const mapped = calibrate({ x: [0.5], y: [0] }, { xAxis });

export const everyMode: readonly Mode[] = modes;
export const viaDefault = plotsift.extract({ xs: [1], ys: [1] }, { mode: modes[0] });

// @ts-expect-error size is a number
extract({ xs, ys }, { mode: 'points-fission', size: '1' });
// @ts-expect-error a tolerance is a number
digitize('chart.png', { color: '#000', tolerance: '20' });
// @ts-expect-error a region has four numbers
pixelsOfColor(image, { color: '#000', region: [0, 0, 1] });
// @ts-expect-error an axis is two [pixel, value] pairs
calibrate({ x: [0], y: [0] }, { xAxis: [[0, 0]] });
