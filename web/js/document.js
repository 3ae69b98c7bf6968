// The document of one image: its axes and every series of the figure. A series holds
// its own settings (null: chosen by the analysis, as the command does without the
// flag), its region and exclusions, the rectangles its mask pen added, and its points once edited by hand (null: as traced).
// byPoints: calibrated by points of known value ({ at, value: [x, y] } each, up to four)
// instead of two marks on each axis, for a scan whose axes are not parallel to its edges.
export function blankAxes() {
  return {
    x: [null, null],
    y: [null, null],
    logX: false,
    logY: false,
    auto: { x: null, y: null },
    byPoints: false,
    points: [null, null, null, null],
  };
}

export function blankSeries(name, color = '#000000') {
  return {
    name,
    kind: null,
    color,
    tolerance: null,
    mode: null,
    size: null,
    fraction: null,
    sort: null,
    region: null,
    exclude: [],
    include: [],
    points: null,
  };
}

export function blankDocument() {
  return { axes: blankAxes(), series: [blankSeries('series 1')], current: 0 };
}

// A series the analysis found: its legend name when it was read, else its place.
export function seriesOfAnalysis(found, index) {
  const name = found.legend?.text || `series ${index + 1}`;
  return { ...blankSeries(name, found.color), kind: found.suggested.kind };
}

// The settings of a series as the server's trace takes them: what is null is left to it.
export function traceSettings(series) {
  const settings = {};
  for (const key of ['color', 'tolerance', 'mode', 'size', 'fraction', 'sort', 'region']) {
    if (series[key] !== null) settings[key] = series[key];
  }
  if (series.exclude.length) settings.exclude = series.exclude;
  if (series.include.length) settings.include = series.include;
  return settings;
}
