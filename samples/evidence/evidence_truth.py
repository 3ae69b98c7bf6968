"""Truth records of the evidence charts (error bars, box plots, bands, stacked bars).

Every pixel coordinate is a pixel-index coordinate, as plotsift reports it: the centre of
the top-left pixel is (0, 0), x grows to the right, y grows downward. Whisker ends, box
edges and band edges are where the plotting library drew them, read from its own artists
or transforms, never recomputed from the raw data.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), 'published'))

import truth  # noqa: E402

rounded = truth.rounded


def axis(scale, data_range, pixel_range, categories=None):
    record = {'scale': scale, 'dataRange': [truth.significant(v) for v in data_range],
              'pixelRange': [rounded(p) for p in pixel_range]}
    if categories is not None:
        record['categories'] = categories
    return record


def error_point(px, py, lower=None, upper=None, left=None, right=None):
    """A centre with its whisker ends; None where the chart draws no whisker."""
    out = {'px': rounded(px), 'py': rounded(py)}
    for key, value in (('lower', lower), ('upper', upper), ('left', left), ('right', right)):
        if value is not None:
            out[key] = rounded(value)
    return out


def box_record(position, numbers, outliers, mean=None, label=None):
    """numbers: min, q1, median, q3, max as pixels along the value axis."""
    out = {'position': rounded(position)}
    if label is not None:
        out['label'] = label
    out.update({k: rounded(v) for k, v in zip(('min', 'q1', 'median', 'q3', 'max'), numbers)})
    out['mean'] = rounded(mean)
    out['outliers'] = sorted(rounded(v) for v in outliers)
    return out


def band_edges(xs, lows, highs):
    """The band's edges at each of its vertices, [px, lower edge py, upper edge py]."""
    return [[rounded(x), rounded(lo), rounded(hi)] for x, lo, hi in zip(xs, lows, highs)]


def check_marks(series):
    """Pixel positions that the check draws a disc at: centres, whisker ends, box numbers."""
    marks = []
    for s in series:
        if s['kind'] == 'errorbars':
            for p in s['points']:
                marks += [(p['px'], p[k]) for k in ('lower', 'upper') if k in p]
                marks += [(p[k], p['py']) for k in ('left', 'right') if k in p]
        elif s['kind'] == 'boxes':
            for b in s['boxes']:
                values = [b[k] for k in ('min', 'q1', 'median', 'q3', 'max')]
                marks += [(b['position'], v) if s['orientation'] == 'vertical' else (v, b['position'])
                          for v in values]
        elif s['kind'] == 'band':
            marks += [(x, lo) for x, lo, _ in s['edges'][::4]] + [(x, hi) for x, _, hi in s['edges'][::4]]
        elif s['kind'] in ('stacked', 'bars'):
            marks += [(p['px'], p['py']) for p in s['points']]
    return marks


def finish(record, residuals, method, out_dir):
    record['truthCheck'] = truth.check_summary(residuals, method)
    truth.write_truth(os.path.join(out_dir, record['name'] + '.json'), record)
    return record


def report(record):
    check = record['truthCheck']
    kinds = ','.join(sorted({s['kind'] for s in record['series']}))
    print(f"{record['name']:28s} {record['width']}x{record['height']} {kinds:20s} check: {check['marks']} marks, "
          f"mean {check['meanResidualPx']} px, max {check['maxResidualPx']} px, offset {check['meanOffsetPx']}")


def load(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])
