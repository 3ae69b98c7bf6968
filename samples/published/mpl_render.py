"""Renders one matplotlib chart and reads its truth from matplotlib's own transforms."""
import os
import re
import zlib

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.colors import to_rgba  # noqa: E402
from matplotlib.patches import Circle  # noqa: E402
from matplotlib.transforms import ScaledTranslation  # noqa: E402

import truth  # noqa: E402

SUPERSCRIPT = str.maketrans('0123456789-−+', '⁰¹²³⁴⁵⁶⁷⁸⁹⁻⁻⁺')


class Series:
    """A series as the builder drew it, in data units; pixels are added after the draw."""

    def __init__(self, kind, color, points, line=None, **extra):
        self.kind, self.color, self.points, self.line, self.extra = kind, color, points, line, extra


def drawn(color, alpha=None, under='white'):
    rgba = to_rgba(color)
    a = rgba[3] if alpha is None else alpha
    return truth.hex_color(rgba[:3], a, to_rgba(under)[:3])


def drawn_text(text):
    """Tick label text as it appears: mathtext powers become superscripts."""
    if not text.startswith('$'):
        return text
    body = text.strip('$').replace('\\mathdefault', '').replace('\\times', '×').replace('\\cdot', '·')
    body = re.sub(r'\^\{([^}]*)\}', lambda m: m.group(1).translate(SUPERSCRIPT), body)
    return body.replace('{', '').replace('}', '').replace('\\', '')


def seed_of(name):
    return zlib.crc32(name.encode()) & 0x7fffffff


class Geometry:
    """Display coordinates (origin bottom left, continuous) to pixel-index coordinates."""

    def __init__(self, fig, ax):
        self.fig, self.ax = fig, ax
        self.width, self.height = fig.canvas.get_width_height()
        self.renderer = fig.canvas.get_renderer()

    def pixel(self, x, y):
        dx, dy = self.ax.transData.transform((x, y))
        return dx - 0.5, self.height - dy - 0.5

    def box(self, bbox):
        return truth.box(bbox.x0 - 0.5, self.height - bbox.y1 - 0.5, bbox.x1 - 0.5, self.height - bbox.y0 - 0.5)

    def extent(self, artist):
        return self.box(artist.get_window_extent(self.renderer))


def axis_record(geo, name, category):
    ax = geo.ax
    axis = ax.xaxis if name == 'x' else ax.yaxis
    scale = 'category' if category else axis.get_scale()
    lims = ax.get_xlim() if name == 'x' else ax.get_ylim()
    area = ax.get_window_extent(geo.renderer)
    if name == 'x':
        pixels = [area.x0 - 0.5, area.x1 - 0.5]
    else:
        pixels = [geo.height - area.y0 - 0.5, geo.height - area.y1 - 0.5]
    ticks = tick_records(geo, name, axis, lims, scale)
    first = axis.get_major_ticks()[0]
    primary = first.label1.get_visible()
    marks = first.tick1line if primary else first.tick2line
    record = {
        'scale': scale,
        'side': ('bottom' if primary else 'top') if name == 'x' else ('left' if primary else 'right'),
        'inverted': bool(ax.xaxis_inverted() if name == 'x' else ax.yaxis_inverted()),
        'dataRange': [truth.significant(v) for v in lims],
        'pixelRange': [truth.rounded(p) for p in pixels],
        'transform': truth.axis_transform('linear' if category else scale, pixels, lims),
        'tickMarks': bool(marks.get_visible() and marks.get_markersize() > 0),
        'gridlines': bool(first.gridline.get_visible()),
        'ticks': ticks,
    }
    offset = axis.get_offset_text()
    if offset.get_text():
        record['offsetText'] = {'text': drawn_text(offset.get_text()), 'box': geo.extent(offset)}
    return record


def tick_records(geo, name, axis, lims, scale):
    lo, hi = sorted(lims)
    locs = axis.get_majorticklocs()
    other = geo.ax.get_ylim()[0] if name == 'x' else geo.ax.get_xlim()[0]
    records = []
    for loc, tick in zip(locs, axis.get_major_ticks(len(locs))):
        if not inside(loc, lo, hi, scale):
            continue
        label = tick.label1 if tick.label1.get_visible() else tick.label2
        px, py = geo.pixel(loc, other) if name == 'x' else geo.pixel(other, loc)
        records.append({
            'value': truth.significant(loc),
            'pixel': truth.rounded(px if name == 'x' else py),
            'text': drawn_text(label.get_text()),
            'box': geo.extent(label) if label.get_visible() and label.get_text() else None,
        })
    return records


def inside(value, lo, hi, scale):
    if scale == 'log':
        value, lo, hi = np.log10(value), np.log10(lo), np.log10(hi)
    slack = 1e-9 * (hi - lo)
    return lo - slack <= value <= hi + slack


def legend_record(geo):
    legend = geo.ax.get_legend()
    if legend is None:
        return None
    handles = getattr(legend, 'legend_handles', None) or legend.legendHandles
    # Each entry is packed as [handle area, text]: the handle area is the swatch's box.
    areas = [entry.get_children()[0] for column in legend._legend_handle_box.get_children()
             for entry in column.get_children()]
    entries = []
    for text, handle, area in zip(legend.get_texts(), handles, areas):
        color = handle.get_facecolor() if hasattr(handle, 'get_facecolor') else handle.get_color()
        color = color[0] if isinstance(color, np.ndarray) and color.ndim == 2 else color
        entries.append({'label': text.get_text(), 'color': drawn(color), 'textBox': geo.extent(text),
                        'swatchBox': geo.extent(area)})
    return {'box': geo.extent(legend), 'entries': entries}


def grid_record(ax):
    below = ax.get_axisbelow()
    lines = ax.xaxis.get_gridlines() + ax.yaxis.get_gridlines()
    color = drawn(lines[0].get_color()) if lines else None
    return {
        'x': bool(ax.xaxis.get_major_ticks()[0].gridline.get_visible()),
        'y': bool(ax.yaxis.get_major_ticks()[0].gridline.get_visible()),
        'color': color,
        'overBars': below is not True,
        'overLines': below is False,
    }


def render(recipe, out_dir):
    """Draws the chart, writes image and truth JSON, and returns the truth record."""
    style = recipe.get('style', 'default')
    with plt.style.context(style), plt.rc_context(recipe.get('rc', {})):
        dpi = recipe.get('dpi', 100)
        fig, ax = plt.subplots(figsize=recipe.get('size', (6.4, 4.8)), dpi=dpi)
        rng = np.random.RandomState(seed_of(recipe['name']))
        drawn_series = recipe['build'](ax, rng)
        fig.canvas.draw()
        ax.set_autoscale_on(False)
        geo = Geometry(fig, ax)
        record = chart_record(recipe, geo, drawn_series)
        image = save(fig, recipe, out_dir, record)
        record['truthCheck'] = check(fig, ax, geo, record)
        plt.close(fig)
    if recipe.get('time'):
        in_milliseconds(record, recipe['time'])
    record['image'] = image
    truth.write_truth(os.path.join(out_dir, recipe['name'] + '.json'), record)
    return record


MS_PER_DAY = 86400000


def in_milliseconds(record, name):
    """A date axis (matplotlib's days since 1970-01-01) in milliseconds since then, the time
    values dates are read as: scale 'time', the transform's slope per millisecond."""
    axis = record['axes'][name]
    axis['scale'] = 'time'
    axis['dataRange'] = [round(v * MS_PER_DAY) for v in axis['dataRange']]
    axis['transform']['slope'] = truth.rounded(axis['transform']['slope'] / MS_PER_DAY, 12)
    for tick in axis['ticks']:
        tick['value'] = round(tick['value'] * MS_PER_DAY)
    for s in record['series']:
        for p in s['points']:
            p[name] = round(p[name] * MS_PER_DAY)


def chart_record(recipe, geo, drawn_series):
    ax, fmt = geo.ax, recipe.get('format', 'png')
    category = recipe.get('category')
    font = matplotlib.rcParams
    record = {
        'image': None,
        'generator': 'matplotlib ' + matplotlib.__version__,
        'description': recipe['description'],
        'format': fmt,
        'jpegQuality': recipe.get('quality') if fmt == 'jpeg' else None,
        'width': geo.width,
        'height': geo.height,
        'dpi': geo.fig.dpi,
        'font': {'family': font['font.family'][0] if font['font.family'][0] != 'sans-serif'
                 else font['font.sans-serif'][0], 'size': font['font.size']},
        'background': drawn(ax.get_facecolor()),
        'plotArea': geo.box(ax.get_window_extent(geo.renderer)),
        'gridlines': grid_record(ax),
        'legend': legend_record(geo),
        'axes': {name: axis_record(geo, name, category == name) for name in ('x', 'y')},
    }
    record['series'] = [series_record(s, geo) for s in drawn_series]
    return record


def series_record(s, geo):
    return truth.series_record(s.kind, s.color, s.points, geo.pixel, line=s.line, **s.extra)


def save(fig, recipe, out_dir, record):
    fmt = recipe.get('format', 'png')
    name = recipe['name'] + ('.png' if fmt == 'png' else '.jpg')
    temporary = os.path.join(out_dir, recipe['name'] + '.tmp.png')
    fig.savefig(temporary, dpi=fig.dpi, metadata={'Software': None})
    truth.save_raster(temporary, os.path.join(out_dir, name), fmt, recipe.get('quality'))
    return name


def check(fig, ax, geo, record):
    """Hides the chart, draws a small disc at every truth point through matplotlib's live
    transform (unsnapped, so the disc sits where the transform says), and measures how far
    each disc's centroid lies from the pixel position written in the truth."""
    for artist in fig.get_children()[1:] + ax.get_children():
        artist.set_visible(False)
    radius = 2.5
    for x, y, _, _ in truth.check_points(record):
        fig.add_artist(Circle((0, 0), radius, transform=ScaledTranslation(x, y, ax.transData), color='black', lw=0))
    fig.canvas.draw()
    darkness = truth.darkness_of(fig.canvas.buffer_rgba())
    expected = [(px, py) for _, _, px, py in truth.check_points(record)]
    return truth.check_summary(truth.centroid_residuals(darkness, expected, radius), 'unsnapped discs at the truth points')
