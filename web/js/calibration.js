// Pixel to data value, the same two-point interpolation as the library's calibrate
// ((1 - t) * v1 + t * v2, on log10 of the values for a log axis), so the page's table
// and `plotsift trace --project` print the same numbers.
export function axisMapping(pairs, log) {
  if (!pairs) return null;
  const [[p1, v1], [p2, v2]] = pairs;
  if (p1 === p2 || v1 === v2 || (log && !(v1 > 0 && v2 > 0))) return null;
  const span = p2 - p1;
  if (!log) {
    return (pixel) => {
      const t = (pixel - p1) / span;
      return (1 - t) * v1 + t * v2;
    };
  }
  const [l1, l2] = [Math.log10(v1), Math.log10(v2)];
  return (pixel) => {
    const t = (pixel - p1) / span;
    return 10 ** ((1 - t) * l1 + t * l2);
  };
}

// The [[pixel, value], [pixel, value]] pairs of one axis from its two marks, or null
// while a mark or a value is missing.
export function axisPairs(marks, axis) {
  const coordinate = axis === 'x' ? 0 : 1;
  const done = marks.every((mark) => mark && mark.at && Number.isFinite(mark.value));
  return done ? marks.map((mark) => [mark.at[coordinate], mark.value]) : null;
}

export function mappings(axes) {
  const identity = (pixel) => pixel;
  return {
    x: axisMapping(axisPairs(axes.x, 'x'), axes.logX) ?? identity,
    y: axisMapping(axisPairs(axes.y, 'y'), axes.logY) ?? identity,
    calibrated: {
      x: axisMapping(axisPairs(axes.x, 'x'), axes.logX) !== null,
      y: axisMapping(axisPairs(axes.y, 'y'), axes.logY) !== null,
    },
  };
}
