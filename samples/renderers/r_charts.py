"""The R charts of the suite: base graphics, lattice and ggplot2, each drawn by an R script
(r_base.R, r_lattice.R, r_ggplot.R) that reports the plot frame from R's own transforms.

R reports device pixels from the top-left corner, continuous; a pixel-index coordinate is
that less 0.5. The truth is checked by drawing the chart a second time with a disc of a
colour the chart does not use at every truth point and measuring, in the difference of
the two images, the coverage-weighted centroid of each disc.
"""
import json
import math
import os
import subprocess

import numpy as np
from PIL import Image

import truth

SCRIPTS = {'R base': 'r_base.R', 'lattice': 'r_lattice.R', 'ggplot2': 'r_ggplot.R'}
CHARTS = {
    'R base': ['r-base-scatter', 'r-base-lines', 'r-base-markers-line', 'r-base-barplot',
               'r-base-barplot-beside', 'r-base-log'],
    'lattice': ['lat-xyplot-groups', 'lat-xyplot-lines', 'lat-xyplot-b', 'lat-barchart'],
    'ggplot2': ['gg-point', 'gg-line', 'gg-col-dodge', 'gg-bw-point-shapes', 'gg-minimal-markers-line',
                'gg-classic-col'],
}
HERE = os.path.dirname(os.path.abspath(__file__))


def recipes():
    return [{'name': name, 'renderer': renderer, 'suite': {'renderer': renderer}}
            for renderer, names in CHARTS.items() for name in names]


class Frame:
    """Data to pixel-index coordinates, from the limits and where R put them."""

    def __init__(self, frame, log):
        usr = frame['usr']
        self.limits = {'x': usr[0:2], 'y': usr[2:4]}
        self.pixels = {'x': [p - 0.5 for p in frame['px']], 'y': [p - 0.5 for p in frame['py']]}
        self.log = log

    def t(self, name, v):
        return math.log10(v) if name in self.log else v

    def along(self, name, v):
        lo, hi = self.limits[name]
        p0, p1 = self.pixels[name]
        share = (self.t(name, v) - self.t(name, lo)) / (self.t(name, hi) - self.t(name, lo))
        return p0 + share * (p1 - p0)

    def pixel(self, x, y):
        return self.along('x', x), self.along('y', y)


def axis_record(frame, raw, extra, name):
    category = extra.get('category') == name
    scale = 'category' if category else ('log' if name in frame.log else 'linear')
    lo, hi = frame.limits[name]
    pixels = frame.pixels[name]
    if category:
        positions = extra.get('groupCentres') or raw['series'][0][name]
        ticks = [(float(p), text) for p, text in zip(positions, extra['names'])]
        slope = (frame.along(name, ticks[-1][0]) - frame.along(name, ticks[0][0])) / max(1, len(ticks) - 1)
        transform = {'t': 'index', 'offset': truth.rounded(frame.along(name, ticks[0][0]), 6),
                     'slope': truth.rounded(slope, 6)}
    else:
        breaks = raw['frame'].get(name + 'breaks') or {'at': [], 'labels': []}
        rescaled = raw['frame']['kind'] == 'ggplot2'
        values = [lo + a * (hi - lo) if rescaled else a for a in breaks['at']]
        ticks = [(v, text) for v, text in zip(values, breaks['labels'])
                 if min(lo, hi) - 1e-9 <= v <= max(lo, hi) + 1e-9]
        transform = truth.axis_transform(scale, pixels, [lo, hi])
    return {
        'scale': scale,
        'side': 'bottom' if name == 'x' else 'left',
        'inverted': bool(hi < lo),
        'dataRange': [truth.significant(lo), truth.significant(hi)],
        'pixelRange': [truth.rounded(p) for p in pixels],
        'transform': transform,
        'tickMarks': True,
        'gridlines': raw['frame']['kind'] == 'ggplot2',
        'ticks': [{'value': truth.significant(v), 'pixel': truth.rounded(frame.along(name, v)), 'text': str(text),
                   'box': None} for v, text in ticks],
    }


def series_records(raw, frame):
    out = []
    for s in raw['series']:
        x, y = listed(s['x']), listed(s['y'])
        points = list(zip(x, y))
        extra = {k: v for k, v in s.items() if k not in ('kind', 'color', 'x', 'y', 'cx', 'cy')}
        line = points if s['kind'] in ('line', 'markers_line') else None
        out.append(truth.series_record(s['kind'], s['color'], points, frame.pixel, line=line, **extra))
    return out


def listed(v):
    return [float(a) for a in (v if isinstance(v, list) else [v])]


def disc_coverage(plain, checked, color):
    """How much of each pixel the check disc covers: the share of the way from the plain
    image's colour to the disc's colour that the checked image went."""
    a = np.asarray(Image.open(plain).convert('RGB'), dtype=float)
    b = np.asarray(Image.open(checked).convert('RGB'), dtype=float)
    d = np.array([int(color[i:i + 2], 16) for i in (1, 3, 5)], dtype=float)
    towards = d - a
    norm = (towards ** 2).sum(axis=2)
    share = ((b - a) * towards).sum(axis=2) / np.maximum(norm, 1.0)
    return np.clip(np.where(norm > 900, share, 0.0), 0.0, 1.0)


def render(recipe, out_dir):
    name, renderer = recipe['name'], recipe['renderer']
    base = os.path.join(out_dir, name)
    subprocess.run(['Rscript', os.path.join(HERE, SCRIPTS[renderer]), name, base], check=True,
                   capture_output=True, text=True)
    with open(base + '.r.json') as f:
        raw = json.load(f)
    with open(base + '.extra.json') as f:
        extra = json.load(f)
    extra = extra if isinstance(extra, dict) else {}
    frame = Frame(raw['frame'], tuple(extra.get('log', '')))
    width, height = Image.open(base + '.png').size
    record = {
        'image': name + '.png',
        'generator': f"{raw['r']}" + {'lattice': f", lattice {raw['lattice']}",
                                       'ggplot2': f", ggplot2 {raw['ggplot2']}"}.get(renderer, ''),
        'description': f'{renderer}: {name}',
        'format': 'png',
        'jpegQuality': None,
        'width': width,
        'height': height,
        'dpi': 72,
        'font': {'family': 'sans', 'size': 12.0},
        'background': '#ebebeb' if raw['frame']['kind'] == 'ggplot2' and '-bw-' not in name and
        '-minimal-' not in name and '-classic-' not in name else '#ffffff',
        'plotArea': truth.box(min(frame.pixels['x']), min(frame.pixels['y']), max(frame.pixels['x']),
                              max(frame.pixels['y'])),
        'gridlines': None,
        'legend': None,
        'axes': {n: axis_record(frame, raw, extra, n) for n in ('x', 'y')},
        'series': series_records(raw, frame),
    }
    labels = [s.get('label') for s in record['series']]
    if len(labels) > 1:
        record['legend'] = {'box': None, 'entries': [{'label': s.get('label'), 'color': s['color']}
                                                     for s in record['series']]}
    coverage = disc_coverage(base + '.png', base + '.check.png', '#00ff00')
    expected = [(px, py) for _, _, px, py in truth.check_points(record)]
    record['truthCheck'] = truth.check_summary(truth.centroid_residuals(coverage, expected, 3),
                                               'green discs drawn by R at the truth points, centroid of the change')
    for suffix in ('.check.png', '.r.json', '.extra.json'):
        os.remove(base + suffix)
    return record
