"""The matplotlib and seaborn evidence charts; truth from the drawn artists."""
import os
import zlib

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
import seaborn as sns  # noqa: E402
from matplotlib.colors import to_hex  # noqa: E402
from matplotlib.patches import Circle  # noqa: E402
from matplotlib.transforms import ScaledTranslation  # noqa: E402

import evidence_truth as et  # noqa: E402
import truth  # noqa: E402

C = ['#1f77b4', '#ff7f0e', '#2ca02c', '#d62728', '#9467bd']
GROUPS = ['Control', 'Low', 'Mid', 'High', 'Max']


class Geometry:
    """Display coordinates (origin bottom left) to pixel-index coordinates and back."""

    def __init__(self, fig, ax):
        self.fig, self.ax = fig, ax
        self.width, self.height = fig.canvas.get_width_height()

    def pixel(self, x, y):
        dx, dy = self.ax.transData.transform((x, y))
        return dx - 0.5, self.height - dy - 0.5

    def px(self, x):
        return self.pixel(x, self.ax.get_ylim()[0])[0]

    def py(self, y):
        return self.pixel(self.ax.get_xlim()[0], y)[1]

    def data(self, px, py):
        return self.ax.transData.inverted().transform((px + 0.5, self.height - py - 0.5))


def error_series(geo, x, y, color, on, yerr=None, xerr=None, ecolor=None):
    """yerr / xerr: None, one array (symmetric) or [below, above]."""
    def spread(err):
        if err is None:
            return None, None
        err = np.asarray(err, dtype=float)
        return (err, err) if err.ndim == 1 else (err[0], err[1])
    ylo, yhi = spread(yerr)
    xlo, xhi = spread(xerr)
    points = []
    for i, (cx, cy) in enumerate(zip(x, y)):
        px, py = geo.pixel(cx, cy)
        points.append(et.error_point(
            px, py,
            lower=None if ylo is None else geo.py(cy - ylo[i]), upper=None if yhi is None else geo.py(cy + yhi[i]),
            left=None if xlo is None else geo.px(cx - xlo[i]), right=None if xhi is None else geo.px(cx + xhi[i])))
    return {'kind': 'errorbars', 'on': on, 'color': color, 'errorColor': ecolor or color, 'points': points}


def errorbars(n_series=2, caps=4, asym=False, xerr=False, yerr=True, fmt='o', ecolor=None, shift=0.0,
              count=8, spread=0.6):
    def build(ax, rng):
        drawn = []
        for k in range(n_series):
            x = np.arange(1, count + 1) + k * shift
            y = 3 + 2 * k + np.cumsum(rng.uniform(-0.8, 0.8, count))
            lo = rng.uniform(0.3, 1.2, count) * spread
            hi = rng.uniform(0.3, 1.2, count) * spread if asym else lo
            ye = [lo, hi] if yerr else None
            xe = rng.uniform(0.15, 0.35, count) if xerr else None
            ax.errorbar(x, y, yerr=ye, xerr=xe, fmt=fmt, color=C[k], ecolor=ecolor, capsize=caps,
                        label=f'group {k + 1}')
            drawn.append((x, y, C[k], ye, xe))
        ax.legend(loc='upper left')
        on = 'line' if '-' in fmt else 'markers'
        return lambda geo: [error_series(geo, x, y, c, on, ye, xe, ecolor and to_hex(ecolor))
                            for x, y, c, ye, xe in drawn]
    return build


def bars_with_errors(groups=1, caps=4, horizontal=False):
    def build(ax, rng):
        cats = GROUPS[:5]
        width = 0.8 / groups
        drawn = []
        for k in range(groups):
            x = np.arange(len(cats)) + (k - (groups - 1) / 2) * width
            y = rng.uniform(3, 9, len(cats))
            e = rng.uniform(0.4, 1.5, len(cats))
            if horizontal:
                ax.barh(x, y, width * 0.95, xerr=e, capsize=caps, color=C[k], ecolor='black',
                        label=f'series {k + 1}')
            else:
                ax.bar(x, y, width * 0.95, yerr=e, capsize=caps, color=C[k], ecolor='black',
                       label=f'series {k + 1}')
            drawn.append((x, y, C[k], e))
        (ax.set_yticks if horizontal else ax.set_xticks)(range(len(cats)), cats)
        if groups > 1:
            ax.legend(loc='upper right' if horizontal else 'upper left')
        (ax.set_xlim if horizontal else ax.set_ylim)(0, 12)
        if horizontal:
            return lambda geo: [error_series(geo, y, x, c, 'bars', None, e, '#000000') for x, y, c, e in drawn]
        return lambda geo: [error_series(geo, x, y, c, 'bars', e, None, '#000000') for x, y, c, e in drawn]
    return build


def box_series(geo, bp, vertical, color, labels=None):
    """A box per Line2D set of ax.boxplot's dict: the drawn whisker ends, box edges, median."""
    boxes = []
    along = (lambda v: geo.py(v)) if vertical else (lambda v: geo.px(v))
    across = (lambda v: geo.px(v)) if vertical else (lambda v: geo.py(v))
    k = 1 if vertical else 0
    for i in range(len(bp['medians'])):
        low, high = bp['whiskers'][2 * i].get_xydata(), bp['whiskers'][2 * i + 1].get_xydata()
        med = bp['medians'][i].get_xydata()
        position = med[:, 1 - k].mean()
        numbers = [low[1, k], low[0, k], med[0, k], high[0, k], high[1, k]]
        fl = bp['fliers'][i].get_xydata()
        mean = bp['means'][i].get_xydata()[0, k] if bp.get('means') else None
        boxes.append(et.box_record(across(position), [along(v) for v in numbers], [along(v) for v in fl[:, k]],
                                   None if mean is None else along(mean), labels[i] if labels else None))
    return {'kind': 'boxes', 'orientation': 'vertical' if vertical else 'horizontal', 'color': color,
            'boxes': boxes}


def boxplots(count=5, vertical=True, **kw):
    def build(ax, rng):
        data = [rng.normal(5 + rng.uniform(-2, 2), rng.uniform(0.6, 1.6), 40) for _ in range(count)]
        for d in data:
            d[:2] = d.mean() + np.array([1, -1]) * rng.uniform(3.2, 4.5, 2) * d.std()
        labels = [f'G{i + 1}' for i in range(count)]
        bp = ax.boxplot(data, vert=vertical, labels=labels, **kw)
        return lambda geo: [box_series(geo, bp, vertical, '#000000', labels)]
    return build


def bands(n_series=2, alpha=0.2, overlap=False):
    def build(ax, rng):
        drawn = []
        for k in range(n_series):
            x = np.linspace(0, 10, 60)
            if overlap:
                # Lines that cross, with bands wide enough to overlap over most of x.
                y = 4.5 + 0.8 * k + np.sin(x / 1.7 + 2.2 * k) * 1.2
                w = 1.0 + 0.3 * np.cos(x / 2.3 + k)
            else:
                y = 2 + 3 * k + np.sin(x / 1.7 + k) * 1.5
                w = 0.5 + 0.3 * np.cos(x / 2.3)
            ax.plot(x, y, color=C[k], label=f'model {k + 1}')
            ax.fill_between(x, y - w, y + w, color=C[k], alpha=alpha, linewidth=0)
            drawn.append((x, y, y - w, y + w, C[k]))
        ax.legend(loc='upper left')
        ax.set_ylim(0, 10)
        return lambda geo: [band_series(geo, x, y, lo, hi, c) for x, y, lo, hi, c in drawn]
    return build


def band_series(geo, x, y, lo, hi, color):
    line = [geo.pixel(a, b) for a, b in zip(x, y)]
    edges = et.band_edges([geo.px(a) for a in x], [geo.py(v) for v in lo], [geo.py(v) for v in hi])
    return {'kind': 'band', 'color': color, 'alpha': None, 'line': truth.densify(line), 'edges': edges}


def stacked(count=5, layers=3, labels=True, horizontal=False):
    """Horizontal stacks: px is a segment's right end, bottom its left end, py its bar's middle."""
    def build(ax, rng):
        cats = GROUPS[:count]
        bottom = np.zeros(count)
        drawn = []
        for k in range(layers):
            v = rng.uniform(1, 4, count)
            if horizontal:
                ax.barh(range(count), v, 0.6, left=bottom, color=C[k], label=f'part {k + 1}')
            else:
                ax.bar(range(count), v, 0.6, bottom=bottom, color=C[k], label=f'part {k + 1}')
            drawn.append((bottom.copy(), bottom + v, C[k]))
            bottom += v
        names = cats if labels else [str(i) for i in range(count)]
        (ax.set_yticks if horizontal else ax.set_xticks)(range(count), names)
        ax.legend(loc='upper right' if horizontal else 'upper left')
        (ax.set_xlim if horizontal else ax.set_ylim)(0, bottom.max() * 1.35)

        def point(geo, i, b, t):
            if horizontal:
                return {'px': et.rounded(geo.px(t)), 'py': et.rounded(geo.py(i)), 'bottom': et.rounded(geo.px(b)),
                        'category': cats[i]}
            return {'px': et.rounded(geo.px(i)), 'py': et.rounded(geo.py(t)), 'bottom': et.rounded(geo.py(b)),
                    'category': cats[i]}

        def series(geo):
            turned = {'orientation': 'horizontal'} if horizontal else {}
            return [{'kind': 'stacked', **turned, 'color': c,
                     'points': [point(geo, i, b, t) for i, (b, t) in enumerate(zip(lo, hi))]}
                    for lo, hi, c in drawn]
        return series
    return build


def grouped(count=4, groups=3):
    def build(ax, rng):
        cats = GROUPS[:count]
        width = 0.8 / groups
        drawn = []
        for k in range(groups):
            x = np.arange(count) + (k - (groups - 1) / 2) * width
            y = rng.uniform(2, 9, count)
            ax.bar(x, y, width, color=C[k], label=f'year {2020 + k}')
            drawn.append((x, y, C[k], f'year {2020 + k}'))
        ax.set_xticks(range(count), cats)
        ax.legend(loc='upper left')
        ax.set_ylim(0, 12)
        return lambda geo: [{'kind': 'bars', 'color': c, 'group': g, 'points': [
            {'px': et.rounded(geo.px(a)), 'py': et.rounded(geo.py(b)), 'category': cats[i]}
            for i, (a, b) in enumerate(zip(x, y))]} for x, y, c, g in drawn]
    return build


def bars_labelled(misprint=None, horizontal=False, groups=1):
    """Bars with their values printed over them (beside their ends when horizontal);
    misprint: the bar of the first group whose label is 1 too high."""
    def build(ax, rng):
        cats = GROUPS[:5]
        width = 0.6 / groups
        drawn = []
        for k in range(groups):
            at = np.arange(len(cats)) + (k - (groups - 1) / 2) * width
            y = np.round(rng.uniform(2, 9, len(cats)), 1)
            draw = ax.barh if horizontal else ax.bar
            bars = draw(at, y, width, color=C[k], label=f'year {2020 + k}')
            printed = [v + (1 if k == 0 and i == misprint else 0) for i, v in enumerate(y)]
            ax.bar_label(bars, labels=[f'{v:.1f}' for v in printed])
            drawn.append((at, y, printed, C[k]))
        (ax.set_yticks if horizontal else ax.set_xticks)(range(len(cats)), cats)
        (ax.set_xlim if horizontal else ax.set_ylim)(0, 10)
        if groups > 1:
            ax.legend(loc='upper right' if horizontal else 'upper left')

        def point(geo, a, v, p, i):
            px, py = (geo.px(v), geo.py(a)) if horizontal else (geo.px(a), geo.py(v))
            return {'px': et.rounded(px), 'py': et.rounded(py), 'category': cats[i],
                    'printed': float(p)}
        return lambda geo: [{'kind': 'bars', 'color': c, 'points': [
            point(geo, a, v, p, i) for i, (a, v, p) in enumerate(zip(at, y, printed))]}
            for at, y, printed, c in drawn]
    return build


def sns_band(ax, rng):
    x = np.repeat(np.arange(0, 20), 8)
    frames = []
    for k, name in enumerate(['drug', 'placebo']):
        y = 3 + k * 2.5 + np.sin(x / 3 + k) + rng.normal(0, 0.9, len(x))
        frames.append({'t': x, 'y': y, 'arm': name})
    data = {key: np.concatenate([f[key] if key != 'arm' else [f[key]] * len(x) for f in frames])
            for key in ('t', 'y', 'arm')}
    sns.lineplot(data=data, x='t', y='y', hue='arm', ax=ax, errorbar=('ci', 95), seed=1)

    def series(geo):
        out = []
        colors = sns.color_palette()
        for k, (line, band) in enumerate(zip(ax.lines[:2], ax.collections[:2])):
            xs, ys = line.get_xdata(), line.get_ydata()
            verts = band.get_paths()[0].vertices
            n = len(xs)
            upper = verts[1:n + 1]
            lower = verts[n + 2:2 * n + 2][::-1]
            lo = np.interp(xs, upper[:, 0], np.minimum(upper[:, 1], np.interp(upper[:, 0], lower[:, 0], lower[:, 1])))
            hi = np.maximum(np.interp(xs, upper[:, 0], upper[:, 1]), np.interp(xs, lower[:, 0], lower[:, 1]))
            out.append(band_series(geo, xs, ys, lo, hi, to_hex(colors[k])))
        return out
    return series


def sns_boxes(hue=False, count=4):
    def build(ax, rng):
        cats = GROUPS[:count]
        rows = {'group': [], 'value': [], 'arm': []}
        for i, c in enumerate(cats):
            for arm in (['a', 'b'] if hue else ['a']):
                v = rng.normal(5 + rng.uniform(-2, 2), rng.uniform(0.5, 1.5), 30)
                v[0] = v.mean() + 3.8 * v.std()
                rows['group'] += [c] * len(v)
                rows['value'] += list(v)
                rows['arm'] += [arm] * len(v)
        sns.boxplot(data=rows, x='group', y='value', hue='arm' if hue else None, ax=ax)
        ax.set_xlabel('')

        def series(geo):
            lines = ax.lines
            per = 6
            boxes = []
            for i in range(len(lines) // per):
                w0, w1, _, _, med, fl = lines[i * per:(i + 1) * per]
                low, high, m = w0.get_xydata(), w1.get_xydata(), med.get_xydata()
                numbers = [low[1, 1], low[0, 1], m[0, 1], high[0, 1], high[1, 1]]
                label = cats[i // 2] if hue else cats[i]
                boxes.append(et.box_record(geo.px(m[:, 0].mean()), [geo.py(v) for v in numbers],
                                           [geo.py(v) for v in fl.get_ydata()], None, label))
            return [{'kind': 'boxes', 'orientation': 'vertical', 'color': to_hex(lines[0].get_color()),
                     'boxes': boxes}]
        return series
    return build


def sns_bars(ax, rng):
    rows = {'group': [], 'value': []}
    for c in GROUPS[:4]:
        v = rng.normal(rng.uniform(3, 8), 1.5, 12)
        rows['group'] += [c] * len(v)
        rows['value'] += list(v)
    sns.barplot(data=rows, x='group', y='value', ax=ax, color=C[0], errorbar=('ci', 95), seed=1, capsize=0.2)
    ax.set_xlabel('')

    def series(geo):
        centres = []
        for bar, line in zip(ax.patches, [ln for ln in ax.lines if len(ln.get_xdata()) == 2
                                           and ln.get_xdata()[0] == ln.get_xdata()[1]]):
            x = bar.get_x() + bar.get_width() / 2
            ys = line.get_ydata()
            centres.append(et.error_point(geo.px(x), geo.py(bar.get_height()), lower=geo.py(min(ys)),
                                          upper=geo.py(max(ys))))
        ecolor = to_hex(ax.lines[0].get_color())
        return [{'kind': 'errorbars', 'on': 'bars', 'color': to_hex(ax.patches[0].get_facecolor()),
                 'errorColor': ecolor, 'points': centres}]
    return series


CHARTS = [
    dict(name='mpl-eb-caps', build=errorbars(), description='two series of markers with capped vertical error bars'),
    dict(name='mpl-eb-nocaps', build=errorbars(n_series=1, caps=0, fmt='s'), description='square markers, no caps'),
    dict(name='mpl-eb-asym', build=errorbars(asym=True, caps=3), description='asymmetric vertical error bars'),
    dict(name='mpl-eb-xerr', build=errorbars(n_series=2, xerr=True, yerr=False), description='horizontal error bars'),
    dict(name='mpl-eb-xy', build=errorbars(n_series=1, xerr=True), description='x and y error bars'),
    dict(name='mpl-eb-line', build=errorbars(fmt='-o', caps=3), description='markers on lines with error bars'),
    dict(name='mpl-eb-overlap', build=errorbars(n_series=3, shift=0.12, caps=3, spread=1.5),
         description='three series whose error bars overlap'),
    dict(name='mpl-eb-black', build=errorbars(ecolor='black', caps=3), description='black error bars'),
    dict(name='mpl-eb-caps-q75', build=errorbars(caps=4), format='jpeg', quality=75,
         description='capped error bars, JPEG 75'),
    dict(name='mpl-eb-dense-q90', build=errorbars(n_series=2, count=16, caps=2, shift=0.25), format='jpeg',
         quality=90, description='sixteen points a series, JPEG 90'),
    dict(name='mpl-bars-eb', build=bars_with_errors(), description='bars with black error bars'),
    dict(name='mpl-bars-grouped-eb', build=bars_with_errors(groups=2), description='grouped bars with error bars'),
    dict(name='mpl-bars-eb-q90', build=bars_with_errors(groups=3, caps=3), format='jpeg', quality=90,
         description='three groups of bars with error bars, JPEG 90'),
    dict(name='mpl-box', build=boxplots(), description='vertical box plots with outliers'),
    dict(name='mpl-box-horizontal', build=boxplots(vertical=False), description='horizontal box plots'),
    dict(name='mpl-box-notched', build=boxplots(notch=True), description='notched box plots'),
    dict(name='mpl-box-means', build=boxplots(showmeans=True), description='box plots with mean markers'),
    dict(name='mpl-box-dense', build=boxplots(count=14), size=(8, 4.8), description='fourteen box plots'),
    dict(name='mpl-box-q90', build=boxplots(count=6), format='jpeg', quality=90, description='box plots, JPEG 90'),
    dict(name='mpl-band', build=bands(), description='two lines with alpha 0.2 bands'),
    dict(name='mpl-band-q90', build=bands(n_series=1, alpha=0.3), format='jpeg', quality=90,
         description='one line with an alpha 0.3 band, JPEG 90'),
    dict(name='mpl-band-overlap', build=bands(alpha=0.25, overlap=True),
         description='two crossing lines whose alpha 0.25 bands overlap'),
    dict(name='mpl-band-overlap-q75', build=bands(alpha=0.25, overlap=True), format='jpeg',
         quality=75, description='two crossing lines whose alpha 0.25 bands overlap, JPEG 75'),
    dict(name='mpl-stacked', build=stacked(), description='three stacked segments a bar'),
    dict(name='mpl-stacked-q90', build=stacked(count=4, layers=2), format='jpeg', quality=90,
         description='two stacked segments a bar, JPEG 90'),
    dict(name='mpl-barh-eb', build=bars_with_errors(horizontal=True), description='horizontal bars with error bars'),
    dict(name='mpl-barh-grouped-eb-q90', build=bars_with_errors(groups=2, caps=3, horizontal=True), format='jpeg',
         quality=90, description='two groups of horizontal bars with error bars, JPEG 90'),
    dict(name='mpl-stacked-horizontal', build=stacked(horizontal=True),
         description='three stacked segments a horizontal bar'),
    dict(name='mpl-stacked-horizontal-q90', build=stacked(count=4, layers=2, horizontal=True), format='jpeg',
         quality=90, description='two stacked segments a horizontal bar, JPEG 90'),
    dict(name='mpl-bars-labels', build=bars_labelled(), description='bars with their values printed over them'),
    dict(name='mpl-barh-labels', build=bars_labelled(horizontal=True),
         description='horizontal bars with their values printed beside their ends'),
    dict(name='mpl-bars-grouped-labels', build=bars_labelled(groups=2),
         description='two groups of bars with their values printed over them'),
    dict(name='mpl-bars-labels-misprint', build=bars_labelled(misprint=2),
         description='bars with printed values, the third printed 1 too high'),
    dict(name='mpl-grouped', build=grouped(), description='grouped bars with category labels'),
    dict(name='sns-lineplot-band', build=sns_band, description='seaborn lineplot, two arms with 95 % bands'),
    dict(name='sns-box', build=sns_boxes(), description='seaborn boxplot'),
    dict(name='sns-box-hue', build=sns_boxes(hue=True, count=5), size=(8, 4.8), description='seaborn boxes by hue'),
    dict(name='sns-barplot-ci', build=sns_bars, description='seaborn barplot with 95 % CI'),
]


def render(recipe, out_dir):
    fig, ax = plt.subplots(figsize=recipe.get('size', (6.4, 4.8)), dpi=recipe.get('dpi', 100))
    rng = np.random.RandomState(zlib.crc32(recipe['name'].encode()) & 0x7fffffff)
    series_of = recipe['build'](ax, rng)
    fig.canvas.draw()
    ax.set_autoscale_on(False)
    geo = Geometry(fig, ax)
    area = ax.get_window_extent(fig.canvas.get_renderer())
    fmt = recipe.get('format', 'png')
    generator = ('seaborn ' + sns.__version__ + ' on ' if recipe['name'].startswith('sns') else '') + \
        'matplotlib ' + matplotlib.__version__
    record = {
        'name': recipe['name'], 'image': recipe['name'] + ('.png' if fmt == 'png' else '.jpg'), 'format': fmt,
        'jpegQuality': recipe.get('quality'), 'generator': generator, 'description': recipe['description'],
        'width': geo.width, 'height': geo.height,
        'plotArea': truth.box(area.x0 - 0.5, geo.height - area.y1 - 0.5, area.x1 - 0.5, geo.height - area.y0 - 0.5),
        'axes': {'x': et.axis('linear', ax.get_xlim(), [geo.px(v) for v in ax.get_xlim()]),
                 'y': et.axis('linear', ax.get_ylim(), [geo.py(v) for v in ax.get_ylim()])},
        'series': series_of(geo),
    }
    temporary = os.path.join(out_dir, recipe['name'] + '.tmp.png')
    fig.savefig(temporary, dpi=fig.dpi, metadata={'Software': None})
    truth.save_raster(temporary, os.path.join(out_dir, record['image']), fmt, recipe.get('quality'))
    residuals = check(fig, ax, geo, et.check_marks(record['series']))
    plt.close(fig)
    return et.finish(record, residuals, 'unsnapped discs at the truth pixels', out_dir)


def check(fig, ax, geo, marks):
    """Hides the chart and draws a disc at each truth pixel through the live transform."""
    for artist in fig.get_children()[1:] + ax.get_children():
        artist.set_visible(False)
    radius = 2.5
    for px, py in marks:
        x, y = geo.data(px, py)
        fig.add_artist(Circle((0, 0), radius, transform=ScaledTranslation(x, y, ax.transData), color='black', lw=0))
    fig.canvas.draw()
    darkness = truth.darkness_of(fig.canvas.buffer_rgba())
    return truth.centroid_residuals(darkness, marks, radius)
