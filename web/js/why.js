// Why a trace of a series came out empty, in one line with what to try; null when it
// has points.
export function whyEmpty(series, trace) {
  if (trace.error) return `${series.name}: ${trace.error}`;
  if (trace.points.length > 0) return null;
  if (trace.selected === 0) {
    const where = series.region ? ' in the region' : '';
    const left = series.exclude.length;
    if (left) {
      return (
        `${series.name}: no pixel of ${series.color}${where} is outside the ${left} ` +
        'excluded rectangle(s); clear them (Shift+R) or draw smaller ones'
      );
    }
    const how =
      series.tolerance === null
        ? 'pick the series with the eyedropper (I), or untick automatic selection and raise the tolerance'
        : 'raise the tolerance, or pick the series with the eyedropper (I)';
    return `${series.name}: no pixel${where} has the colour ${series.color}; ${how}`;
  }
  const mode = series.mode ?? trace.settings?.mode ?? 'the mode';
  return (
    `${series.name}: ${trace.selected} pixels selected, but ${mode} finds no points in them; ` +
    'try another mode or a smaller size'
  );
}
