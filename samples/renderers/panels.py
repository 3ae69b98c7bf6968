"""Figures of several panels, as papers print them: matplotlib subplots in grids of 1 x 2,
2 x 2 and 2 x 3, each panel labelled "(a)", "(b)" ... with its own data and legend.

The truth is the published schema per panel: `panels` lists each panel's label, plot area,
axes and legend, and each series names its `panel` (an index into that list). The
top-level plotArea and axes repeat panel 0's.
"""
import os

import matplotlib.pyplot as plt
import numpy as np

import mpl_render
import truth
from mpl_charts import bars, line, markers, markers_line


def panel_markers_line(ax, rng):
    x = np.arange(0, 9)
    out = [markers_line(ax, x, 3 + 2 * k + np.sin(x / 1.5 + k) + 0.2 * rng.randn(9), label=f'run {k + 1}')
           for k in range(2)]
    ax.legend(loc='upper left', fontsize=8)
    return out


def panel_markers(ax, rng):
    x = np.sort(rng.uniform(0, 20, 12))
    return [markers(ax, x, 5 + 0.5 * x + rng.randn(12), 'o', label='sample')]


def panel_bars(ax, rng):
    out = [bars(ax, np.arange(5), np.round(rng.uniform(3, 20, 5), 1), label='count')]
    ax.set_ylim(0, 25)
    return out


def panel_lines(ax, rng):
    x = np.linspace(0, 10, 41)
    out = [line(ax, x, 10 * k + 5 + 3 * np.sin(x / 2 + k) + 0.2 * rng.randn(41), label=f'arm {k + 1}')
           for k in range(2)]
    ax.legend(loc='upper right', fontsize=8)
    return out


FIGURES = [
    dict(name='panels-1x2', grid=(1, 2), size=(6.4, 3.0), panels=[panel_markers_line, panel_bars]),
    dict(name='panels-2x2', grid=(2, 2), size=(6.4, 4.8),
         panels=[panel_markers_line, panel_markers, panel_bars, panel_lines]),
    dict(name='panels-2x3', grid=(2, 3), size=(7.2, 4.8),
         panels=[panel_markers, panel_lines, panel_bars, panel_markers_line, panel_markers, panel_lines]),
]


def recipes():
    return [dict(f, suite={'renderer': 'matplotlib', 'condition': 'panels'}) for f in FIGURES]


def render(recipe, out_dir):
    rows, cols = recipe['grid']
    fig, grid = plt.subplots(rows, cols, figsize=recipe['size'], dpi=100)
    axes = list(np.ravel(grid))
    rng = np.random.RandomState(mpl_render.seed_of(recipe['name']))
    drawn = []
    for k, (ax, build) in enumerate(zip(axes, recipe['panels'])):
        drawn.append(build(ax, rng))
        ax.set_title(f'({"abcdef"[k]})', loc='left', fontsize=10)
    fig.tight_layout()
    fig.canvas.draw()
    panels, series = [], []
    for k, (ax, panel_series) in enumerate(zip(axes, drawn)):
        ax.set_autoscale_on(False)
        geo = mpl_render.Geometry(fig, ax)
        panels.append({'label': f'({"abcdef"[k]})', 'plotArea': geo.box(ax.get_window_extent(geo.renderer)),
                       'axes': {n: mpl_render.axis_record(geo, n, False) for n in ('x', 'y')},
                       'legend': mpl_render.legend_record(geo)})
        for s in panel_series:
            record = mpl_render.series_record(s, geo)
            record['panel'] = k
            series.append(record)
    width, height = fig.canvas.get_width_height()
    record = {
        'image': recipe['name'] + '.png', 'generator': 'matplotlib ' + plt.matplotlib.__version__,
        'description': f'{rows} x {cols} panels', 'format': 'png', 'jpegQuality': None,
        'width': width, 'height': height, 'dpi': 100, 'font': {'family': 'DejaVu Sans', 'size': 10.0},
        'background': '#ffffff', 'plotArea': panels[0]['plotArea'], 'gridlines': None,
        'legend': panels[0]['legend'], 'axes': panels[0]['axes'], 'panels': panels, 'series': series,
    }
    path = os.path.join(out_dir, record['image'])
    fig.savefig(path, dpi=100, metadata={'Software': None})
    record['truthCheck'] = check(fig, axes, record)
    plt.close(fig)
    return record


def check(fig, axes, record):
    """As the published charts: unsnapped discs through each panel's live transform."""
    from matplotlib.patches import Circle
    from matplotlib.transforms import ScaledTranslation
    for artist in fig.get_children()[1:]:
        for child in [artist] + (artist.get_children() if hasattr(artist, 'get_children') else []):
            child.set_visible(False)
    for s in record['series']:
        ax = axes[s['panel']]
        ax.set_visible(True)
        ax.patch.set_visible(False)
        for p in s['points']:
            fig.add_artist(Circle((0, 0), 2.5, transform=ScaledTranslation(p['x'], p['y'], ax.transData),
                                  color='black', lw=0))
    fig.canvas.draw()
    darkness = truth.darkness_of(fig.canvas.buffer_rgba())
    expected = [(px, py) for _, _, px, py in truth.check_points(record)]
    return truth.check_summary(truth.centroid_residuals(darkness, expected, 2.5),
                               'unsnapped discs at the truth points of every panel')
