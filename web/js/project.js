// Project files: the calibration, the series settings and the regions of a chart, not
// the image. The command reads the same file (`plotsift trace --project`), so the keys
// are digitize's own option names.
export function toProject(state, image) {
  const pairs = (axis) => {
    const coordinate = axis === 'x' ? 0 : 1;
    const marks = state.axes[axis];
    const done = marks.every((mark) => mark?.at && Number.isFinite(mark.value));
    return done ? marks.map((mark) => [mark.at[coordinate], mark.value]) : null;
  };
  return {
    plotsift: 'project',
    version: 1,
    image: image ? { name: image.name, width: image.width, height: image.height } : null,
    xAxis: pairs('x'),
    yAxis: pairs('y'),
    logX: state.axes.logX,
    logY: state.axes.logY,
    marks: {
      x: state.axes.x.map((mark) => mark?.at ?? null),
      y: state.axes.y.map((mark) => mark?.at ?? null),
    },
    series: [{ name: 'series 1', ...state.series }],
    region: state.region,
    exclude: state.exclude,
  };
}

// The marks of one axis: where they were clicked when the file has them, else on the
// image's edge at the calibrated pixel.
function marksOf(project, axis) {
  const pairs = project[`${axis}Axis`];
  const clicked = project.marks?.[axis] ?? [];
  return [0, 1].map((i) => {
    if (!pairs) return clicked[i] ? { at: clicked[i], value: NaN } : null;
    const [pixel, value] = pairs[i];
    const at = clicked[i] ?? (axis === 'x' ? [pixel, 0] : [0, pixel]);
    return { at, value };
  });
}

export function fromProject(project, state) {
  if (project?.plotsift !== 'project' || project.version !== 1) {
    throw new Error('not a plotsift project file (version 1)');
  }
  const series = project.series?.[0];
  if (!series || typeof series.color !== 'string') throw new Error('the project has no series');
  // An axis the project leaves out keeps what the page has (read from this image).
  const axes = state.axes;
  const keep = (axis) => project[`${axis}Axis`] === undefined;
  state.axes = {
    x: keep('x') ? axes.x : marksOf(project, 'x'),
    y: keep('y') ? axes.y : marksOf(project, 'y'),
    logX: keep('x') ? axes.logX : project.logX === true,
    logY: keep('y') ? axes.logY : project.logY === true,
    auto: { x: keep('x') ? axes.auto?.x : null, y: keep('y') ? axes.auto?.y : null },
  };
  // No tolerance in a project means the automatic selection, for the command as here.
  state.series = { ...state.series, ...series, tolerance: series.tolerance ?? null };
  delete state.series.name;
  state.region = project.region ?? null;
  state.exclude = project.exclude ?? [];
  state.points = null;
}
