// Project files: the calibration and every series of a chart with its settings, regions
// and hand edits (moved whisker ends and box edges among them), not the image. The
// command reads the same file (`plotsift trace --project`), so the keys are digitize's
// own option names; a setting left to the analysis is null, as the page holds it.
import { axisPairs, calibrationOptions } from './calibration.js';
import { blankAxes, blankSeries } from './document.js';

const seriesKeys = Object.keys(blankSeries(''));

// Calibrated by points, a project holds them in place of the two axes (each form
// calibrates both); points that fix no map yet leave both axes in pixels.
function pointsCalibration(axes) {
  const { calibrationPoints } = calibrationOptions(axes);
  return calibrationPoints ? { calibrationPoints } : { xAxis: null, yAxis: null };
}

// An axis the page shows as the categories it read from the image, not calibrated by
// hand, is left out: the command reads it from each image too, categories and all.
function readCategories(axes, read, axis) {
  return read?.[axis]?.scale === 'category' && axes[axis].every((mark) => !mark);
}

// read: the axes the server read from the image (null before they are read).
export function toProject(document, image, read = null) {
  const { axes } = document;
  const pairs = (axis) =>
    readCategories(axes, read, axis) ? {} : { [`${axis}Axis`]: axisPairs(axes[axis], axis) };
  const calibration = axes.byPoints ? pointsCalibration(axes) : { ...pairs('x'), ...pairs('y') };
  return {
    plotsift: 'project',
    version: 1,
    image: image ? { name: image.name, width: image.width, height: image.height } : null,
    ...calibration,
    logX: axes.logX,
    logY: axes.logY,
    marks: {
      x: axes.x.map((mark) => mark?.at ?? null),
      y: axes.y.map((mark) => mark?.at ?? null),
    },
    series: document.series.map(({ kind: _kind, evidence, ...series }) => ({
      ...series,
      ...(evidence && Object.keys(evidence).length ? { evidence } : {}),
    })),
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

// The document a project gives on the image whose document is `current`: an axis the
// project leaves out keeps what the page has (read from this image); region and
// exclusions for the whole chart (as older files have them) go to every series.
export function fromProject(project, current) {
  if (project?.plotsift !== 'project' || project.version !== 1) {
    throw new Error('not a plotsift project file (version 1)');
  }
  const list = Array.isArray(project.series) ? project.series : [];
  if (list.length === 0 || list.some((one) => typeof one?.color !== 'string')) {
    throw new Error('the project has no series, or one without a colour');
  }
  if (Array.isArray(project.calibrationPoints)) return pointsDocument(project, list);
  const keep = (axis) => project[`${axis}Axis`] === undefined;
  const axes = {
    x: keep('x') ? current.axes.x : marksOf(project, 'x'),
    y: keep('y') ? current.axes.y : marksOf(project, 'y'),
    logX: keep('x') ? current.axes.logX : project.logX === true,
    logY: keep('y') ? current.axes.logY : project.logY === true,
    auto: { x: keep('x') ? current.axes.auto.x : null, y: keep('y') ? current.axes.auto.y : null },
  };
  return { axes: { ...blankAxes(), ...axes }, series: projectSeries(project, list), current: 0 };
}

// A project calibrated by points: its points become the page's P1 to P4.
function pointsDocument(project, list) {
  const points = [0, 1, 2, 3].map((i) => {
    const saved = project.calibrationPoints[i];
    return saved ? { at: [saved.px, saved.py], value: [saved.x, saved.y] } : null;
  });
  const axes = {
    ...blankAxes(),
    byPoints: true,
    points,
    logX: project.logX === true,
    logY: project.logY === true,
  };
  return { axes, series: projectSeries(project, list), current: 0 };
}

function projectSeries(project, list) {
  return list.map((saved, i) => {
    const one = blankSeries(`series ${i + 1}`);
    for (const key of seriesKeys) if (saved[key] !== undefined) one[key] = saved[key];
    one.evidence = saved.evidence ?? null;
    one.region ??= project.region ?? null;
    if (saved.exclude === undefined) one.exclude = project.exclude ?? [];
    return one;
  });
}
