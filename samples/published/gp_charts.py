"""The gnuplot charts of the suite: pngcairo with gnuplot's default colours and styles.

Each chart is a gnuplot script built here and run by `gnuplot`; the plot area is fixed with
`set margins at screen`, and the truth comes from the terminal's own report of the plot
border (GPVAL_TERM_XMIN and its kin, in pixels from the bottom left) and the axis ranges.
"""
import math
import os
import subprocess
import zlib

import numpy as np
from PIL import Image

import truth

# gnuplot's default line type colours, in order.
PALETTE = ['#9400d3', '#009e73', '#56b4e9', '#e69f00', '#f0e442', '#0072b2', '#e51e10', '#000000']
MARGINS = {'l': 0.12, 'r': 0.95, 'b': 0.12, 't': 0.93}
MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec']


def gnuplot_version():
    out = subprocess.run(['gnuplot', '--version'], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def rgb(hex_color):
    return [int(hex_color[i:i + 2], 16) / 255 for i in (1, 3, 5)]


class Plot:
    """One series: its gnuplot data block, plot clause and truth."""

    def __init__(self, kind, rows, clause, title, points=None, line=None, fill=1.0, **extra):
        self.kind, self.rows, self.clause, self.title = kind, rows, clause, title
        self.points = points if points is not None else [(r[0], r[1]) for r in rows]
        self.line, self.fill, self.extra = line, fill, extra


def script(chart, output, plots, decorations=True):
    width, height = chart['size']
    lines = [
        f"set terminal {chart.get('terminal', 'pngcairo')} size {width},{height} font \"{chart['font']}\"",
        f"set output '{output}'",
        *[f'set {side}margin at screen {value}' for side, value in MARGINS.items()],
        f"set xrange [{chart['x'][0]}:{chart['x'][1]}]",
        f"set yrange [{chart['y'][0]}:{chart['y'][1]}]",
        *chart.get('setup', []),
    ]
    lines += chart.get('style', []) if decorations else ['unset border', 'unset xtics', 'unset ytics', 'unset key',
                                                         'unset grid']
    for k, p in enumerate(plots):
        lines.append(f'$S{k} << EOD')
        lines += [' '.join(repr(float(v)) for v in row) for row in p.rows]
        lines.append('EOD')
    titles = [f"title '{p.title}'" if decorations else 'notitle' for p in plots]
    lines.append('plot ' + ', '.join(f'$S{k} {p.clause} {title}' for k, (p, title) in enumerate(zip(plots, titles))))
    lines.append('print GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_TERM_YMIN, GPVAL_TERM_YMAX')
    return '\n'.join(lines) + '\n'


def run(text):
    out = subprocess.run(['gnuplot'], input=text, capture_output=True, text=True, check=True)
    return [float(v) for v in out.stderr.split()[-4:]]


class Frame:
    """Data to pixel-index coordinates from the border gnuplot reports."""

    def __init__(self, chart, border):
        self.chart, self.height = chart, chart['size'][1]
        self.xmin, self.xmax, self.ymin, self.ymax = border

    def t(self, name, v):
        return math.log10(v) if name in self.chart.get('log', ()) else v

    def along(self, name, v):
        lo, hi = self.chart[name]
        share = (self.t(name, v) - self.t(name, lo)) / (self.t(name, hi) - self.t(name, lo))
        if name == 'x':
            return self.xmin + share * (self.xmax - self.xmin)
        return (self.height - 1) - (self.ymin + share * (self.ymax - self.ymin))

    def pixel(self, x, y):
        return self.along('x', x), self.along('y', y)


def axis_record(chart, frame, name):
    lo, hi = chart[name]
    scale = 'log' if name in chart.get('log', ()) else ('category' if chart.get('category') == name else 'linear')
    pixels = [frame.along(name, lo), frame.along(name, hi)]
    ticks = [{'value': truth.significant(v), 'pixel': truth.rounded(frame.along(name, v)), 'text': text, 'box': None}
             for v, text in chart['ticks'][name]]
    return {
        'scale': scale,
        'side': 'bottom' if name == 'x' else 'left',
        'inverted': bool(hi < lo),
        'dataRange': [lo, hi],
        'pixelRange': [truth.rounded(p) for p in pixels],
        'transform': truth.axis_transform('log' if scale == 'log' else 'linear', pixels, [lo, hi]),
        'tickMarks': not chart.get('noTickMarks', False),
        'gridlines': name in chart.get('grid', ()),
        'ticks': ticks,
    }


def legend_box(with_key, without_key):
    """The key's extent: where the image with the key differs from the one without."""
    a = np.asarray(Image.open(with_key).convert('RGB'), dtype=int)
    b = np.asarray(Image.open(without_key).convert('RGB'), dtype=int)
    ys, xs = np.nonzero(np.abs(a - b).sum(axis=2) > 0)
    if len(xs) == 0:
        return None
    return truth.box(xs.min() - 0.5, ys.min() - 0.5, xs.max() + 0.5, ys.max() + 0.5)


def render(chart, out_dir):
    rng = np.random.RandomState(zlib.crc32(chart['name'].encode()) & 0x7fffffff)
    plots = chart['build'](rng)
    base = os.path.join(out_dir, chart['name'])
    border = run(script(chart, base + '.tmp.png', plots))
    frame = Frame(chart, border)
    keyless = dict(chart, style=chart.get('style', []) + ['unset key'])
    run(script(keyless, base + '.nokey.png', plots))
    record = chart_record(chart, frame, plots, legend_box(base + '.tmp.png', base + '.nokey.png'))
    os.remove(base + '.nokey.png')
    marks = [Plot('markers', p.points, "with points pt 7 ps 0.45 lc rgb 'black'", '') for p in plots]
    run(script(chart, base + '.check.png', marks, decorations=False))
    darkness = truth.darkness_of(Image.open(base + '.check.png').convert('RGB'))
    os.remove(base + '.check.png')
    expected = [(px, py) for _, _, px, py in truth.check_points(record)]
    residuals = truth.centroid_residuals(darkness, expected, 3)
    record['truthCheck'] = truth.check_summary(residuals, "gnuplot's filled-circle points at the truth points")
    fmt = chart.get('format', 'png')
    record['image'] = chart['name'] + ('.png' if fmt == 'png' else '.jpg')
    truth.save_raster(base + '.tmp.png', os.path.join(out_dir, record['image']), fmt, chart.get('quality'))
    truth.write_truth(base + '.json', record)
    return record


def chart_record(chart, frame, plots, legend):
    width, height = chart['size']
    family, size = chart['font'].split(',')
    colors = [series_color(p, k) for k, p in enumerate(plots)]
    return {
        'image': None,
        'generator': gnuplot_version() + f" ({chart.get('terminal', 'pngcairo')})",
        'description': chart['description'],
        'format': chart.get('format', 'png'),
        'jpegQuality': chart.get('quality') if chart.get('format') == 'jpeg' else None,
        'width': width,
        'height': height,
        'dpi': None,
        'font': {'family': family, 'size': float(size)},
        'background': '#ffffff',
        'plotArea': truth.box(frame.xmin, height - 1 - frame.ymax, frame.xmax, height - 1 - frame.ymin),
        'gridlines': {'x': 'x' in chart.get('grid', ()), 'y': 'y' in chart.get('grid', ()), 'color': '#cccccc',
                      'overBars': 'front' in ' '.join(chart.get('style', [])), 'overLines': False},
        'legend': legend and {'box': legend, 'entries': [{'label': p.title, 'color': c} for p, c in zip(plots, colors)]},
        'axes': {name: axis_record(chart, frame, name) for name in ('x', 'y')},
        'series': [truth.series_record(p.kind, c, p.points, frame.pixel, line=p.line, label=p.title, **p.extra)
                   for p, c in zip(plots, colors)],
    }


def series_color(plot, k):
    return truth.hex_color(rgb(PALETTE[k % len(PALETTE)]), plot.fill)


# Series builders.

def linespoints(x, y, title, pt=7, **extra):
    rows = list(zip(x, y))
    return Plot('markers_line', rows, f'with linespoints pt {pt}', title, line=rows, marker=pt, **extra)


def points(x, y, title, pt=7, ps=1):
    return Plot('markers', list(zip(x, y)), f'with points pt {pt} ps {ps}', title, marker=pt)


def lines(x, y, title, options=''):
    rows = list(zip(x, y))
    return Plot('line', rows, f'with lines {options}', title, line=rows, lineStyle=options or 'solid')


def steps(edges, values, title):
    rows = list(zip(edges, list(values) + [values[-1]]))
    corners = truth.step_vertices(list(edges), list(values))
    return Plot('steps', rows, 'with steps', title, points=corners, line=corners)


def boxes(x, y, title, kind='bars', fill=1.0):
    return Plot(kind, list(zip(x, y)), 'with boxes', title, fill=fill)


def horizontal_boxes(y, widths, title, half=0.3):
    rows = [(0, yy, 0, w, yy - half, yy + half) for yy, w in zip(y, widths)]
    return Plot('hbars', rows, 'using 1:2:3:4:5:6 with boxxyerror', title, points=list(zip(widths, y)))


def dot_clusters(rng, centres, title, spread=0.2, dots=25):
    rows, means = [], []
    for cx, cy in centres:
        x, y = cx + spread * rng.randn(dots), cy + spread * rng.randn(dots)
        rows += list(zip(x, y))
        means.append((float(x.mean()), float(y.mean())))
    return Plot('clusters', rows, 'with points pt 7 ps 0.35', title, points=means, dotsPerCluster=dots)


def ticks(start, step, end, form='%g'):
    """Tick values from start to end and their labels as gnuplot's format prints them."""
    values = [round(start + k * step, 10) + 0.0 for k in range(int(round((end - start) / step)) + 1)]
    return [(v, form % v) for v in values]


def decades(lo, hi):
    sup = str.maketrans('0123456789-', '⁰¹²³⁴⁵⁶⁷⁸⁹⁻')
    return [(10.0 ** e, '10' + str(e).translate(sup)) for e in range(lo, hi + 1)]


# The charts.

def build_linespoints(rng):
    x = np.arange(0, 11)
    return [linespoints(x, np.round(40 + 15 * np.sin(x / 2) + 3 * rng.randn(11), 2), 'measured'),
            linespoints(x, np.round(20 + 2 * x + 3 * rng.randn(11), 2), 'model')]


def build_lines(rng):
    x = np.linspace(0, 10, 41)
    return [lines(x, np.round(k * 3 + np.sin(x + k) + 0.1 * rng.randn(41), 4), f'channel {k + 1}') for k in range(3)]


def build_points(rng):
    return [points(np.sort(rng.uniform(0, 10, 12)), np.round(rng.uniform(k * 30 + 5, k * 30 + 25, 12), 2),
                   f'sample {k + 1}', pt) for k, pt in enumerate([7, 5, 9])]


def build_month_boxes(rng):
    return [boxes(np.arange(12), np.round(50 + 30 * np.cos(np.arange(12) / 2) + 4 * rng.randn(12), 1), 'sales')]


def build_steps(rng):
    edges = np.arange(0, 11)
    x = np.linspace(0, 10, 31)
    return [steps(edges, np.round(rng.uniform(1, 8, 10), 1), 'stock'),
            lines(x, np.round(4.5 + 3 * np.cos(x / 1.6), 4), 'orders')]


def build_log(rng):
    x = np.arange(1, 10)
    return [linespoints(x, np.round(10 ** (0.45 * x + 0.15 * rng.randn(9)), 3), 'cases'),
            linespoints(x, np.round(10 ** (3.5 - 0.3 * x + 0.15 * rng.randn(9)), 3), 'remaining', pt=5)]


def build_histogram(rng):
    edges = np.arange(0, 21)
    counts, _ = np.histogram(rng.normal(10, 3, 300), edges)
    centres = edges[:-1] + 0.5
    keep = counts > 0
    x = np.linspace(0, 20, 81)
    return [boxes(centres[keep], counts[keep], 'counts', kind='histogram', fill=0.5),
            lines(x, np.round(300 * np.exp(-((x - 10) ** 2) / 18) / (3 * math.sqrt(2 * math.pi)), 4), 'expected')]


def build_dashed(rng):
    x = np.linspace(0, 10, 41)
    return [lines(x, np.round(5 + 2 * np.sin(x / 1.5) + 0.1 * rng.randn(41), 4), 'forecast', 'dt 2'),
            lines(x, np.round(3 + 0.3 * x + 0.1 * rng.randn(41), 4), 'actual')]


def build_inverted(rng):
    depth = np.linspace(0, 100, 9)
    return [linespoints(np.round(12 - 6 * np.exp(-depth / 30) + 0.3 * rng.randn(9), 3), depth, 'salinity', pt=5)]


def build_negative(rng):
    x = np.linspace(-3, 3, 61)
    return [lines(x, np.round(np.sin(x) * 1.2, 4), 'sine', 'lw 3'),
            lines(x, np.round(-0.3 * x - 0.5 + 0.02 * rng.randn(61), 4), 'trend', 'lw 3')]


def build_hbars(rng):
    return [horizontal_boxes(np.arange(1, 6), np.round(rng.uniform(10, 80, 5), 1), 'share')]


def build_clusters(rng):
    return [dot_clusters(rng, [(2, 2), (5, 7), (8, 3)], 'type a'),
            dot_clusters(rng, [(2, 6.5), (5, 3.5), (8, 7.5)], 'type b')]


NAMES = ['north', 'south', 'east', 'west', 'centre']

CHARTS = [
    dict(name='gp-linespoints', build=build_linespoints, size=(640, 480), font='DejaVu Sans,11',
         x=(0, 10), y=(0, 70), grid='xy', style=['set grid', 'set key top left'],
         ticks={'x': ticks(0, 2, 10), 'y': ticks(0, 10, 70)},
         setup=['set xtics 0,2,10', 'set ytics 0,10,70'],
         description='two linespoints series (filled circles), grid, key inside'),
    dict(name='gp-lines-q90', build=build_lines, size=(640, 480), font='DejaVu Sans,11', format='jpeg', quality=90,
         x=(0, 10), y=(-2, 10), ticks={'x': ticks(0, 2, 10), 'y': ticks(-2, 2, 10)},
         setup=['set xtics 0,2,10', 'set ytics -2,2,10'], style=['set key top left'],
         description='three default lines, JPEG 90'),
    dict(name='gp-points', build=build_points, size=(640, 480), font='DejaVu Sans,11',
         x=(0, 10), y=(0, 100), ticks={'x': ticks(0, 1, 10), 'y': ticks(0, 20, 100)},
         setup=['set xtics 0,1,10', 'set ytics 0,20,100'], style=['set key top left'],
         description='filled circles, squares and triangles'),
    dict(name='gp-boxes-months', build=build_month_boxes, size=(800, 500), font='DejaVu Sans,11', category='x',
         x=(-0.6, 11.6), y=(0, 100), grid='y', ticks={'x': list(zip(range(12), MONTHS)), 'y': ticks(0, 20, 100)},
         setup=['set xtics (' + ', '.join(f'"{m}" {k}' for k, m in enumerate(MONTHS)) + ')', 'set ytics 0,20,100',
                'set boxwidth 0.6', 'set style fill solid 1.0 noborder'],
         style=['set grid ytics front', 'unset key'], description='boxes on a month axis, gridlines in front'),
    dict(name='gp-steps-crossed', build=build_steps, size=(640, 480), font='DejaVu Sans,11',
         x=(0, 10), y=(0, 10), ticks={'x': ticks(0, 2, 10), 'y': ticks(0, 2, 10)},
         setup=['set xtics 0,2,10', 'set ytics 0,2,10'], style=['set key top right'],
         description='a step line crossed by a line'),
    dict(name='gp-log-y-q75', build=build_log, size=(640, 480), font='DejaVu Sans,11', format='jpeg', quality=75,
         x=(0, 10), y=(1, 100000), log=('y',), grid='xy', ticks={'x': ticks(0, 2, 10), 'y': decades(0, 5)},
         setup=['set logscale y', 'set format y "10^{%L}"', 'set xtics 0,2,10', 'set ytics 1,10,100000'],
         style=['set grid', 'set key top center'], description='linespoints on a log y axis, JPEG 75'),
    dict(name='gp-histogram-line', build=build_histogram, size=(640, 480), font='DejaVu Sans,11',
         x=(0, 20), y=(0, 50), ticks={'x': ticks(0, 5, 20), 'y': ticks(0, 10, 50)},
         setup=['set xtics 0,5,20', 'set ytics 0,10,50', 'set boxwidth 1', 'set style fill solid 0.5 noborder'],
         style=['set key top right'], description='touching half-density boxes with a line over them'),
    dict(name='gp-no-tics-grid', build=build_dashed, size=(640, 480), font='DejaVu Sans,11',
         x=(0, 10), y=(0, 8), grid='xy', noTickMarks=True, ticks={'x': ticks(0, 2, 10), 'y': ticks(0, 1, 8)},
         setup=['set xtics 0,2,10', 'set ytics 0,1,8', 'set tics scale 0'], style=['set grid', 'set key top left'],
         description='a dashed and a solid line, no tick marks, grid'),
    dict(name='gp-inverted-serif', build=build_inverted, size=(800, 600), font='Liberation Serif,14',
         x=(4, 14), y=(100, 0), ticks={'x': ticks(4, 2, 14), 'y': ticks(0, 20, 100)},
         setup=['set xtics 4,2,14', 'set ytics 0,20,100'], style=['set key bottom left'],
         description='linespoints (squares), y axis inverted, serif 14 pt, 800x600'),
    dict(name='gp-negative-q90', build=build_negative, size=(1000, 700), font='DejaVu Sans,10', format='jpeg',
         quality=90, x=(-3, 3), y=(-1.5, 1.5), ticks={'x': ticks(-3, 1, 3, '%.1f'), 'y': ticks(-1.5, 0.5, 1.5, '%.1f')},
         setup=['set xtics -3,1,3', 'set ytics -1.5,0.5,1.5', 'set format x "%.1f"', 'set format y "%.1f"'],
         style=['set key top left'], description='3 pt lines, negative decimal labels, 1000x700, JPEG 90'),
    dict(name='gp-hbars', build=build_hbars, size=(640, 480), font='DejaVu Sans,11', category='y',
         x=(0, 100), y=(0.4, 5.6), grid='x', ticks={'x': ticks(0, 20, 100), 'y': list(zip(range(1, 6), NAMES))},
         setup=['set xtics 0,20,100', 'set ytics (' + ', '.join(f'"{n}" {k + 1}' for k, n in enumerate(NAMES)) + ')',
                'set style fill solid 1.0 noborder'],
         style=['set grid xtics', 'unset key'], description='horizontal bars (boxxyerror) on named rows'),
    dict(name='gp-clusters', build=build_clusters, size=(640, 480), font='DejaVu Sans,11',
         x=(0, 10), y=(0, 10), ticks={'x': ticks(0, 2, 10), 'y': ticks(0, 2, 10)},
         setup=['set xtics 0,2,10', 'set ytics 0,2,10'], style=['set key top right'],
         description='two series of dot clusters'),
]
