"""The gnuplot charts (pngcairo): yerrorbars and candlesticks, the plot area fixed with
`set margins at screen` and the ranges set, so the border gnuplot reports maps data to pixels."""
import os
import zlib

import numpy as np
from PIL import Image

import evidence_truth as et
import gp_charts
import truth


def yerrorbars(rng):
    x = np.arange(1, 9)
    plots, series = [], []
    for k, colour in enumerate(gp_charts.PALETTE[:2]):
        y = 3 + 3 * k + np.cumsum(rng.uniform(-0.6, 0.6, 8))
        e = rng.uniform(0.3, 1.0, 8)
        rows = np.column_stack([x + 0.15 * k, y, y - e, y + e])
        plots.append(gp_charts.Plot('markers', rows, f"using 1:2:3:4 with yerrorbars pt 7 lc rgb '{colour}'",
                                    f'arm {k + 1}'))
        series.append(('errorbars', colour, rows))
    return plots, series


def candlesticks(rng):
    x = np.arange(1, 7)
    stats = np.sort(rng.normal(5, 1.5, (6, 5)), axis=1)
    rows = np.column_stack([x, stats[:, 1], stats[:, 0], stats[:, 4], stats[:, 3], stats[:, 2]])
    plots = [gp_charts.Plot('markers', rows, "using 1:2:3:4:5 with candlesticks whiskerbars 0.5 lc rgb '#9400d3'",
                            'spread'),
             gp_charts.Plot('markers', rows, "using 1:6:6:6:6 with candlesticks lt -1 lc rgb '#9400d3'", '')]
    return plots, [('boxes', '#9400d3', rows)]


CHARTS = [
    dict(name='gp-yerrorbars', build=yerrorbars, size=(640, 480), font='sans,10', x=[0, 9.5], y=[0, 10],
         style=['set key top left', 'set grid'], ticks=None, description='gnuplot yerrorbars, two series'),
    dict(name='gp-candlesticks-q90', build=candlesticks, size=(640, 480), font='sans,10', x=[0, 7], y=[0, 10],
         style=['set boxwidth 0.4', 'set style fill empty', 'set key top left'], format='jpeg', quality=90,
         description='gnuplot candlesticks with whisker bars and a median line, JPEG 90'),
]


def series_truth(frame, kind, colour, rows):
    px, py = (lambda v: frame.along('x', v)), (lambda v: frame.along('y', v))
    if kind == 'errorbars':
        points = [et.error_point(px(r[0]), py(r[1]), lower=py(r[2]), upper=py(r[3])) for r in rows]
        return {'kind': 'errorbars', 'on': 'markers', 'color': colour, 'errorColor': colour, 'points': points}
    boxes = [et.box_record(px(r[0]), [py(r[2]), py(r[1]), py(r[5]), py(r[4]), py(r[3])], []) for r in rows]
    return {'kind': 'boxes', 'orientation': 'vertical', 'color': colour, 'boxes': boxes}


def render(chart, out_dir):
    chart = dict(chart, setup=[], margins=None)
    rng = np.random.RandomState(zlib.crc32(chart['name'].encode()) & 0x7fffffff)
    plots, drawn = chart['build'](rng)
    base = os.path.join(out_dir, chart['name'])
    frame = gp_charts.Frame(chart, gp_charts.run(gp_charts.script(chart, base + '.tmp.png', plots)))
    series = [series_truth(frame, *d) for d in drawn]
    marks = et.check_marks(series)
    data = [(frame_value(frame, 'x', mx), frame_value(frame, 'y', my)) for mx, my in marks]
    check = [gp_charts.Plot('markers', np.array(data), "with points pt 7 ps 0.45 lc rgb 'black'", '')]
    gp_charts.run(gp_charts.script(chart, base + '.check.png', check, decorations=False))
    darkness = truth.darkness_of(Image.open(base + '.check.png').convert('RGB'))
    os.remove(base + '.check.png')
    fmt = chart.get('format', 'png')
    image = chart['name'] + ('.png' if fmt == 'png' else '.jpg')
    truth.save_raster(base + '.tmp.png', os.path.join(out_dir, image), fmt, chart.get('quality'))
    width, height = chart['size']
    p0, p1 = frame.pixel(chart['x'][0], chart['y'][1]), frame.pixel(chart['x'][1], chart['y'][0])
    record = {'name': chart['name'], 'image': image, 'format': fmt, 'jpegQuality': chart.get('quality'),
              'generator': gp_charts.gnuplot_version(), 'description': chart['description'],
              'width': width, 'height': height, 'plotArea': truth.box(p0[0], p0[1], p1[0], p1[1]),
              'axes': {'x': et.axis('linear', chart['x'], [frame.along('x', v) for v in chart['x']]),
                       'y': et.axis('linear', chart['y'], [frame.along('y', v) for v in chart['y']])},
              'series': series}
    return et.finish(record, truth.centroid_residuals(darkness, marks, 3),
                     "gnuplot's filled-circle points at the truth pixels", out_dir)


def frame_value(frame, name, pixel):
    lo, hi = frame.chart[name]
    a, b = frame.along(name, lo), frame.along(name, hi)
    return lo + (pixel - a) / (b - a) * (hi - lo)
