"""Truth records shared by the matplotlib and gnuplot charts.

Pixel coordinates everywhere are pixel-index coordinates, as plotsift reports them: the
centre of the top-left pixel is (0, 0), x grows to the right, y grows downward, and the
border between pixel 0 and pixel 1 lies at 0.5.
"""
import json
import math
import os
import re

import numpy as np
from PIL import Image

# The mode of trace that fits each kind of series.
MODE_OF_KIND = {
    'markers': 'points-fission',
    'line': 'curves-fission',
    'markers_line': 'points_curves-fission',
    'bars': 'bar_vertical-fission',
    'hbars': 'bar_horizontal-fission',
    'histogram': 'histogram',
    'steps': 'step_size_graph',
    'clusters': 'point_density',
}


def hex_color(rgb, alpha=1.0, under=(1.0, 1.0, 1.0)):
    """The colour as drawn: rgb (0..1) blended by alpha over the colour under it."""
    mixed = [alpha * c + (1 - alpha) * u for c, u in zip(rgb[:3], under)]
    return '#' + ''.join('%02x' % int(round(255 * c)) for c in mixed)


def rounded(value, digits=3):
    return None if value is None else round(float(value), digits)


def significant(value, digits=10):
    """Data values keep their significant digits whatever their magnitude."""
    return float('%.*g' % (digits, value))


def box(x0, y0, x1, y1):
    return {'x0': rounded(x0), 'y0': rounded(y0), 'x1': rounded(x1), 'y1': rounded(y1)}


def densify(polyline, step=1.0):
    """The polyline with extra points so that neighbours lie at most `step` pixels apart."""
    dense = [polyline[0]]
    for (x0, y0), (x1, y1) in zip(polyline, polyline[1:]):
        parts = max(1, int(math.ceil(math.hypot(x1 - x0, y1 - y0) / step)))
        dense += [(x0 + (x1 - x0) * k / parts, y0 + (y1 - y0) * k / parts) for k in range(1, parts + 1)]
    return [[rounded(x, 2), rounded(y, 2)] for x, y in dense]


def step_vertices(edges, values):
    """Corners of a step line: each level at its left and at its right edge. Where a level
    equals the one before, the line runs straight on and there is no corner to find."""
    corners = []
    for i, v in enumerate(values):
        if i and v == values[i - 1]:
            corners.pop()
        else:
            corners.append((edges[i], v))
        corners.append((edges[i + 1], v))
    return corners


def series_record(kind, color, points, to_pixel, line=None, **extra):
    """One series: its kind, colour, the points a perfect extraction gives (data and
    pixel coordinates) and, for lines and steps, the true line as a dense pixel polyline."""
    record = {'kind': kind, 'mode': MODE_OF_KIND[kind], 'color': color}
    record.update({k: v for k, v in extra.items() if v is not None})
    record['points'] = [point_record(x, y, to_pixel) for x, y in points]
    if line is not None:
        record['polyline'] = densify([to_pixel(x, y) for x, y in line])
    return record


def point_record(x, y, to_pixel):
    px, py = to_pixel(x, y)
    return {'x': significant(x), 'y': significant(y), 'px': rounded(px), 'py': rounded(py)}


def axis_transform(scale, pixels, values):
    """pixel = offset + slope * t, with t the value, its log10, or the category index."""
    t = [math.log10(v) for v in values] if scale == 'log' else list(values)
    slope = (pixels[1] - pixels[0]) / (t[1] - t[0])
    return {'t': 'log10(value)' if scale == 'log' else 'value', 'offset': rounded(pixels[0] - slope * t[0], 6),
            'slope': rounded(slope, 6)}


def check_points(record):
    """The data points whose drawn position the check verifies, one list per series."""
    return [(p['x'], p['y'], p['px'], p['py']) for s in record['series'] for p in s['points']]


def centroid_residuals(darkness, expected, radius):
    """Distance from each expected pixel position to the darkness-weighted centroid of the
    check mark drawn there; marks closer to each other than two windows are skipped."""
    height, width = darkness.shape
    window = int(math.ceil(radius)) + 2
    residuals = []
    for i, (px, py) in enumerate(expected):
        crowded = any(j != i and abs(qx - px) < 2 * window + 1 and abs(qy - py) < 2 * window + 1
                      for j, (qx, qy) in enumerate(expected))
        x0, y0 = int(round(px)) - window, int(round(py)) - window
        if crowded or x0 < 0 or y0 < 0 or x0 + 2 * window >= width or y0 + 2 * window >= height:
            continue
        patch = darkness[y0:y0 + 2 * window + 1, x0:x0 + 2 * window + 1]
        ys, xs = np.mgrid[y0:y0 + 2 * window + 1, x0:x0 + 2 * window + 1]
        total = patch.sum()
        if total <= 0:
            residuals.append(None)
            continue
        residuals.append(((patch * xs).sum() / total - px, (patch * ys).sum() / total - py))
    return residuals


def check_summary(residuals, method):
    """Mean offset (dx, dy) shows a bias, mean and largest distance the spread."""
    found = [r for r in residuals if r is not None]
    distances = [math.hypot(dx, dy) for dx, dy in found]
    mean = (lambda values: rounded(sum(values) / len(values), 4) if values else None)
    return {
        'method': method,
        'marks': len(residuals),
        'missing': len(residuals) - len(found),
        'meanOffsetPx': [mean([dx for dx, _ in found]), mean([dy for _, dy in found])],
        'meanResidualPx': mean(distances),
        'maxResidualPx': rounded(max(distances), 4) if distances else None,
    }


def darkness_of(rgba):
    gray = np.asarray(rgba, dtype=float)[:, :, :3].mean(axis=2)
    return 1.0 - gray / 255.0


def save_raster(rgb_path, out_path, fmt, quality):
    """Writes the rendered PNG as the chart's final file (PNG as is, or JPEG at quality)."""
    if fmt == 'png':
        os.replace(rgb_path, out_path)
        return
    Image.open(rgb_path).convert('RGB').save(out_path, 'JPEG', quality=quality)
    os.remove(rgb_path)


def write_truth(path, record):
    """JSON with one point or polyline vertex per line, so diffs stay readable."""
    text = json.dumps(record, indent=1, ensure_ascii=False, allow_nan=False)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(compact_pairs(text) + '\n')


def compact_pairs(text):
    """Folds each innermost list or object of indented JSON (a box, a point, a polyline
    vertex) onto one line."""
    fold = (lambda m: m.group(1) + re.sub(r'\s*\n\s*', ' ', m.group(2)).strip() + m.group(3))
    return re.sub(r'([\[{])([^\[\]{}]*)([\]}])', fold, text)
