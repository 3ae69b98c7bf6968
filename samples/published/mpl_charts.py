"""The matplotlib charts of the suite: default look unless a chart says otherwise."""
import numpy as np

from mpl_render import Series, drawn
from truth import step_vertices

MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec']


# Drawing helpers: each draws one series the way a user would and returns its truth.

def plotted(ax, x, y, fmt, kind, **kw):
    (line,) = ax.plot(x, y, fmt, **kw)
    points = list(zip(map(float, x), map(float, y)))
    dpi = ax.figure.dpi
    extra = {'label': kw.get('label'), 'lineWidthPx': round(line.get_linewidth() * dpi / 72, 2)}
    if kind != 'line':
        extra.update(marker=line.get_marker(), markerSizePx=round(line.get_markersize() * dpi / 72, 2))
    if kind != 'markers':
        extra['lineStyle'] = line.get_linestyle()
    return Series(kind, drawn(line.get_color(), line.get_alpha()), points,
                  line=None if kind == 'markers' else points, **extra)


def markers_line(ax, x, y, fmt='o-', **kw):
    return plotted(ax, x, y, fmt, 'markers_line', **kw)


def markers(ax, x, y, marker='o', **kw):
    return plotted(ax, x, y, marker, 'markers', linestyle='none', **kw)


def line(ax, x, y, fmt='-', **kw):
    return plotted(ax, x, y, fmt, 'line', **kw)


def bars(ax, x, heights, width=0.8, **kw):
    container = ax.bar(x, heights, width, **kw)
    return Series('bars', drawn(container.patches[0].get_facecolor()),
                  list(zip(map(float, x), map(float, heights))), label=kw.get('label'))


def hbars(ax, y, widths, height=0.8, **kw):
    container = ax.barh(y, widths, height, **kw)
    return Series('hbars', drawn(container.patches[0].get_facecolor()),
                  list(zip(map(float, widths), map(float, y))), label=kw.get('label'))


def histogram(ax, data, edges, **kw):
    counts, edges, patches = ax.hist(data, bins=edges, **kw)
    points = [((a + b) / 2, float(c)) for a, b, c in zip(edges, edges[1:], counts) if c > 0]
    return Series('histogram', drawn(patches[0].get_facecolor()), points, label=kw.get('label'))


def steps(ax, edges, values, **kw):
    (drawn_line,) = ax.step(edges, list(values) + [values[-1]], where='post', **kw)
    corners = step_vertices(list(map(float, edges)), list(map(float, values)))
    return Series('steps', drawn(drawn_line.get_color()), corners, line=corners, label=kw.get('label'),
                  lineWidthPx=round(drawn_line.get_linewidth() * ax.figure.dpi / 72, 2))


def clusters(ax, rng, centres, dots, spread, size=6, **kw):
    """Dot clusters; one true point per cluster: the mean of its dots."""
    xs, ys, points = [], [], []
    for cx, cy in centres:
        x = cx + spread[0] * rng.randn(dots)
        y = cy + spread[1] * rng.randn(dots)
        xs += list(x)
        ys += list(y)
        points.append((float(np.mean(x)), float(np.mean(y))))
    collection = ax.scatter(xs, ys, s=size, **kw)
    return Series('clusters', drawn(collection.get_facecolor()[0]), points, label=kw.get('label'),
                  dotsPerCluster=dots)


# Data shapes.

def wave(x, rng, base, amplitude, noise=0.0, phase=0.0):
    return base + amplitude * np.sin(0.6 * x + phase) + noise * rng.randn(len(x))


def walk(rng, n, start, step):
    return start + np.cumsum(step * rng.randn(n))


# The charts.

def markers_line_three(ax, rng):
    x = np.arange(0, 11)
    out = [markers_line(ax, x, wave(x, rng, b, 2, 0.4, p), label=f'run {k + 1}')
           for k, (b, p) in enumerate([(3, 0), (7, 1.5), (11, 3)])]
    ax.legend()
    return out


def markers_line_grid(ax, rng):
    x = np.linspace(0, 20, 9)
    out = [markers_line(ax, x, walk(rng, 9, 50, 8), label='north'),
           markers_line(ax, x, walk(rng, 9, 20, 8), label='south')]
    ax.grid(True)
    ax.legend()
    return out


def marker_shapes(shapes):
    def build(ax, rng):
        out = []
        for k, shape in enumerate(shapes):
            x = np.sort(rng.uniform(0, 100, 14))
            out.append(markers(ax, x, 20 * k + 0.3 * x + 6 * rng.randn(14), shape, label=f'group {"ABC"[k]}'))
        ax.legend(loc='upper left')
        return out
    return build


def lines(widths, styles=('-', '-', '-'), grid=False, count=2):
    def build(ax, rng):
        x = np.linspace(0, 10, 41)
        out = [line(ax, x, wave(x, rng, 4 * k, 1.5 + 0.5 * k, 0.15, k), styles[k], linewidth=widths[k],
                    label=f'sensor {k + 1}') for k in range(count)]
        ax.grid(grid)
        ax.legend()
        return out
    return build


def grouped_bars(axisbelow, count=2, grid=True):
    def build(ax, rng):
        x = np.arange(6)
        width = 0.8 / count
        out = [bars(ax, x + (k - (count - 1) / 2) * width, np.round(rng.uniform(5, 30, 6), 1), width,
                    label=f'{2019 + k}') for k in range(count)]
        if axisbelow is not None:
            ax.set_axisbelow(axisbelow)
        ax.grid(grid, axis='y')
        if count > 1:
            ax.set_ylim(0, 40)
            ax.legend(loc='upper left')
        return out
    return build


def month_bars(ax, rng):
    out = [bars(ax, np.arange(12), np.round(60 + 30 * np.sin(np.arange(12) / 2) + 5 * rng.randn(12), 1))]
    ax.set_xticks(np.arange(12), MONTHS)
    ax.grid(True, axis='y')
    ax.set_ylabel('rainfall (mm)')
    return out


def horizontal_bars(count, axisbelow):
    def build(ax, rng):
        names = ['alpha', 'beta', 'gamma', 'delta', 'epsilon']
        y = np.arange(len(names))
        height = 0.8 / count
        out = [hbars(ax, y + (k - (count - 1) / 2) * height, np.round(rng.uniform(10, 90, len(names)), 1),
                     height, label=f'plan {k + 1}') for k in range(count)]
        ax.set_yticks(y, names)
        ax.set_axisbelow(axisbelow)
        ax.grid(True, axis='x')
        if count > 1:
            ax.set_xlim(0, 125)
            ax.legend(loc='lower right')
        return out
    return build


def histogram_density(ax, rng):
    data = rng.normal(5, 1.5, 400)
    edges = np.linspace(0, 10, 21)
    out = [histogram(ax, data, edges, density=True)]
    x = np.linspace(0, 10, 101)
    out.append(line(ax, x, np.exp(-((x - 5) ** 2) / (2 * 1.5 ** 2)) / (1.5 * np.sqrt(2 * np.pi)), label='normal fit'))
    ax.legend()
    return out


def histograms_overlap(ax, rng):
    edges = np.linspace(-4, 6, 26)
    out = [histogram(ax, rng.normal(0, 1, 500), edges, alpha=0.5, label='control'),
           histogram(ax, rng.normal(2, 1.2, 500), edges, alpha=0.5, label='treated')]
    ax.legend()
    return out


def steps_crossed(ax, rng):
    edges = np.arange(0, 11)
    values = np.round(rng.uniform(1, 9, 10), 1)
    out = [steps(ax, edges, values, label='level')]
    x = np.linspace(0, 10, 30)
    out.append(line(ax, x, 5 + 3 * np.sin(x / 1.7), label='demand'))
    ax.set_ylim(0, 12)
    ax.legend(loc='upper right')
    return out


def steps_two(ax, rng):
    edges = np.arange(0, 13, 1.5)
    out = [steps(ax, edges, np.round(rng.uniform(10, 40, len(edges) - 1)), label='A'),
           steps(ax, edges + 0.75, np.round(rng.uniform(10, 40, len(edges) - 1)), label='B')]
    ax.grid(True)
    ax.legend()
    return out


def cluster_chart(groups):
    def build(ax, rng):
        out, taken = [], []
        for k, count in enumerate(groups):
            centres = [(rng.uniform(1, 9), rng.uniform(1, 9)) for _ in range(count)]
            centres = spread_out(centres, rng, 2.2, taken)
            out.append(clusters(ax, rng, centres, 25, (0.18, 0.18), label=f'batch {k + 1}'))
        ax.set_xlim(-0.5, 10.5)
        ax.set_ylim(-0.5, 10.5)
        ax.legend(loc='upper left')
        return out
    return build


def spread_out(centres, rng, gap, taken):
    """Moves centres until every two of the chart lie at least gap apart and clear of the
    legend in the upper left."""
    placed = []
    for c in centres:
        while any(np.hypot(c[0] - p[0], c[1] - p[1]) < gap for p in placed + taken) or c[1] > 7.5 and c[0] < 3.5:
            c = (rng.uniform(1, 9.5), rng.uniform(0.5, 9.5))
        placed.append(c)
    taken += placed
    return placed


def log_y_markers_line(ax, rng):
    x = np.arange(1, 11)
    out = [markers_line(ax, x, 10 ** (0.4 * x + 0.2 * rng.randn(10)), label='growth'),
           markers_line(ax, x + 0.5, 10 ** (3 - 0.2 * x + 0.2 * rng.randn(10)), label='decay')]
    ax.set_yscale('log')
    ax.grid(True)
    ax.legend()
    return out


def loglog_lines(ax, rng):
    x = np.logspace(0, 3, 40)
    out = [line(ax, x, 5 * x ** 0.8, label='slope 0.8'), line(ax, x, 300 * x ** -0.5, '--', label='slope -0.5')]
    ax.set_xscale('log')
    ax.set_yscale('log')
    ax.grid(True)
    ax.legend()
    return out


def log_x_markers(ax, rng):
    x = np.logspace(-1, 3, 13)
    out = [markers(ax, x, 2 + np.log10(x) + 0.3 * rng.randn(13), 'o', label='fit'),
           markers(ax, x, 6 - 0.5 * np.log10(x) + 0.3 * rng.randn(13), 's', label='test')]
    ax.set_xscale('log')
    ax.legend()
    return out


def line_and_markers_line(ax, rng):
    x = np.linspace(0, 8, 17)
    out = [line(ax, x, 2 + np.sqrt(x) + 0.1 * rng.randn(17), label='model'),
           markers_line(ax, x[::2], 1 + 0.4 * x[::2] + 0.2 * rng.randn(9), label='measured')]
    ax.legend()
    return out


def small_markers(ax, rng):
    out = [markers(ax, np.arange(12), walk(rng, 12, 10, 1.5), 'o', label='a'),
           markers(ax, np.arange(12), walk(rng, 12, 0, 1.5), '^', label='b')]
    ax.legend(loc='upper left')
    return out


def depth_profile(ax, rng):
    depth = np.linspace(0, 200, 11)
    out = [markers_line(ax, 4 + 10 * np.exp(-depth / 60) + 0.3 * rng.randn(11), depth, label='temperature')]
    ax.invert_yaxis()
    ax.set_ylabel('depth (m)')
    ax.set_xlabel('temperature (°C)')
    ax.legend(loc='lower right')
    return out


def spectrum(ax, rng):
    x = np.linspace(4000, 500, 120)
    y = 90 - sum(a * np.exp(-((x - c) / w) ** 2) for a, c, w in [(40, 3300, 150), (60, 1700, 40), (30, 1100, 60)])
    out = [line(ax, x, y + 0.5 * rng.randn(120), linewidth=1)]
    ax.invert_xaxis()
    ax.set_xlabel('wavenumber (cm$^{-1}$)')
    return out


def negative_decimals(ax, rng):
    x = np.linspace(-2.5, 2.5, 51)
    out = [line(ax, x, np.tanh(x) + 0.02 * rng.randn(51), label='tanh'),
           line(ax, x, -0.4 * x ** 2 + 0.8, label='parabola')]
    ax.axhline(0, color='black', linewidth=0.8)
    ax.legend()
    return out


def tiny_values(ax, rng):
    x = np.linspace(0, 50, 11)
    out = [markers(ax, x, 1e-5 * (2 + 0.1 * x + 0.3 * rng.randn(11)), 'o', label='flux'),
           markers(ax, x + 2.5, 1e-5 * (8 - 0.08 * x + 0.3 * rng.randn(11)), 'D', label='loss')]
    ax.legend(loc='center left')
    return out


def large_offset(ax, rng):
    x = 1_000_000 + np.linspace(0, 10, 41)
    out = [line(ax, x, 3 + np.cos(x - 1_000_000) + 0.05 * rng.randn(41))]
    return out


def big_numbers(ax, rng):
    x = np.arange(2015, 2023)
    out = [bars(ax, x, np.round(1e6 * (1 + 0.3 * np.arange(8) + 0.2 * rng.rand(8))), 0.6)]
    ax.grid(True, axis='y')
    return out


def no_ticks(build_series):
    def build(ax, rng):
        out = build_series(ax, rng)
        ax.tick_params(length=0)
        ax.grid(True)
        return out
    return build


def plain_markers_line(ax, rng):
    x = np.arange(0, 13)
    return [markers_line(ax, x, walk(rng, 13, 30, 4), label='index'),
            markers_line(ax, x, walk(rng, 13, 10, 4), label='benchmark')]


def thick_lines(ax, rng):
    x = np.linspace(0, 12, 49)
    return [line(ax, x, wave(x, rng, 10, 3), linewidth=3), line(ax, x, wave(x, rng, 4, 2, 0, 2), linewidth=3)]


def plain_bars(ax, rng):
    out = [bars(ax, np.arange(1, 8), np.round(rng.uniform(2, 12, 7), 2), 0.7)]
    ax.set_xlabel('trial')
    ax.set_ylabel('score')
    return out


def histogram_plain(ax, rng):
    return [histogram(ax, rng.gamma(3, 2, 800), np.arange(0, 26, 1.0))]


def ggplot_markers(ax, rng):
    out = [markers(ax, np.arange(10), walk(rng, 10, 5, 1), 'o', label='one'),
           markers(ax, np.arange(10), walk(rng, 10, 12, 1), 's', label='two')]
    ax.legend()
    return out


def overlapping_markers(ax, rng):
    x = np.concatenate([np.linspace(1, 3, 9), [5, 5.25, 7, 7.1, 8.9, 9]])
    y = np.concatenate([2 + 0.1 * np.arange(9), [5, 5, 4, 4.2, 7, 7.15]])
    return [markers(ax, x, y, 'o', markersize=9), markers(ax, x + 0.2, 9 - y, 's', markersize=7)]


def big_markers_line(ax, rng):
    x = np.arange(1, 9)
    out = [markers_line(ax, x, walk(rng, 8, 20, 3), linewidth=2.5, markersize=8, label='east'),
           markers_line(ax, x, walk(rng, 8, 10, 3), linewidth=2.5, markersize=8, label='west'),
           markers_line(ax, x, walk(rng, 8, 0, 3), linewidth=2.5, markersize=8, label='south')]
    ax.legend(loc='upper left')
    return out


def labels_right_top(ax, rng):
    x = np.linspace(0, 30, 11)
    out = [markers_line(ax, x, walk(rng, 11, 40, 5), label='left'),
           markers_line(ax, x, walk(rng, 11, 20, 5), label='right')]
    ax.yaxis.tick_right()
    ax.xaxis.tick_top()
    ax.legend(loc='lower left')
    return out


def percent_thousands(ax, rng):
    from matplotlib.ticker import PercentFormatter, StrMethodFormatter
    x = np.linspace(0, 5000, 11)
    out = [line(ax, x, np.clip(50 + 40 * np.sin(x / 900) + 2 * rng.randn(11), 0, 100), label='share'),
           markers(ax, x, np.clip(30 + 0.008 * x + 3 * rng.randn(11), 0, 100), 's', label='target')]
    ax.yaxis.set_major_formatter(PercentFormatter(100))
    ax.xaxis.set_major_formatter(StrMethodFormatter('{x:,.0f}'))
    ax.grid(True)
    ax.legend()
    return out


def mathtext_offset(ax, rng):
    out = [bars(ax, np.arange(1, 9), np.round(1e4 * (2 + rng.rand(8) * 3), -1), 0.6)]
    ax.ticklabel_format(axis='y', style='sci', scilimits=(0, 0), useMathText=True)
    return out


BIG = (8, 5.6)
MID = {'size': BIG, 'dpi': 125}

CHARTS = [
    dict(name='mpl-markers-line', build=markers_line_three, description="three 'o-' series, legend"),
    dict(name='mpl-markers-line-grid-q75', build=markers_line_grid, format='jpeg', quality=75,
         description="two 'o-' series with gridlines, JPEG 75"),
    dict(name='mpl-marker-shapes', build=marker_shapes(['o', 's', '^']),
         description='discs, squares and triangles'),
    dict(name='mpl-marker-shapes-q90', build=marker_shapes(['s', '^', 'D']), format='jpeg', quality=90,
         description='squares, triangles and diamonds, JPEG 90'),
    dict(name='mpl-line-1pt', build=lines((1, 1), grid=True), description='two 1 pt lines over a grid'),
    dict(name='mpl-line-3pt', build=lines((3, 3)), description='two 3 pt lines'),
    dict(name='mpl-line-1pt-q90', build=lines((1, 1, 1), count=3), format='jpeg', quality=90,
         description='three 1 pt lines, JPEG 90'),
    dict(name='mpl-line-dashed', build=lines((1.5, 1.5), ('--', '-')), description='a dashed and a solid line'),
    dict(name='mpl-line-dashed-q75', build=lines((1.5, 1.5), ('--', '-.'), grid=True), format='jpeg', quality=75,
         description='dashed and dash-dotted lines over a grid, JPEG 75'),
    dict(name='mpl-bars-grid-default', build=grouped_bars(None),
         description="grouped bars with the default axisbelow ('line': gridlines over bars)"),
    dict(name='mpl-bars-grid-below', build=grouped_bars(True, count=1), description='bars, gridlines below'),
    dict(name='mpl-bars-grid-over-q90', build=grouped_bars(False, count=3), format='jpeg', quality=90,
         description='three grouped series, gridlines over everything, JPEG 90'),
    dict(name='mpl-bars-months', build=month_bars, category='x', description='bars on a month axis'),
    dict(name='mpl-bars-months-q75', build=month_bars, category='x', format='jpeg', quality=75, **MID,
         description='bars on a month axis, 1000x700, JPEG 75'),
    dict(name='mpl-hbars-grid-over', build=horizontal_bars(1, False), category='y',
         description='horizontal bars, gridlines over them'),
    dict(name='mpl-hbars-grouped-q75', build=horizontal_bars(2, True), category='y', format='jpeg', quality=75,
         description='two grouped horizontal series, JPEG 75'),
    dict(name='mpl-hist-density', build=histogram_density, description='histogram with a density line over it'),
    dict(name='mpl-hist-overlap', build=histograms_overlap, description='two semi-transparent histograms'),
    dict(name='mpl-hist-overlap-q90', build=histograms_overlap, format='jpeg', quality=90,
         description='two semi-transparent histograms, JPEG 90'),
    dict(name='mpl-steps-crossed', build=steps_crossed, description='a step line crossed by a line'),
    dict(name='mpl-steps-two-q90', build=steps_two, format='jpeg', quality=90,
         description='two step lines crossing, grid, JPEG 90'),
    dict(name='mpl-clusters', build=cluster_chart([5, 4]), description='two series of dot clusters'),
    dict(name='mpl-clusters-q75', build=cluster_chart([6]), format='jpeg', quality=75,
         description='dot clusters, JPEG 75'),
    dict(name='mpl-log-y', build=log_y_markers_line, description="'o-' on a log y axis"),
    dict(name='mpl-loglog', build=loglog_lines, description='lines on log-log axes'),
    dict(name='mpl-log-x-q90', build=log_x_markers, format='jpeg', quality=90,
         description='markers on a log x axis, JPEG 90'),
    dict(name='mpl-300dpi', build=line_and_markers_line, dpi=300, size=(4, 3),
         description="a line and an 'o-' series at 300 dpi"),
    dict(name='mpl-72dpi', build=small_markers, dpi=72, description='markers at 72 dpi'),
    dict(name='mpl-inverted-y', build=depth_profile, description="depth profile, y axis inverted"),
    dict(name='mpl-inverted-x-q90', build=spectrum, format='jpeg', quality=90,
         description='spectrum, x axis inverted, 1 pt line, JPEG 90'),
    dict(name='mpl-negative-decimals', build=negative_decimals, description='negative and decimal labels'),
    dict(name='mpl-sci-small', build=tiny_values, description='values near 1e-5: scientific offset label'),
    dict(name='mpl-offset-large-q75', build=large_offset, format='jpeg', quality=75,
         description='x near 1e6: additive offset label, JPEG 75'),
    dict(name='mpl-sci-bars', build=big_numbers, description='bars in millions: 1e6 label'),
    dict(name='mpl-no-ticks-grid', build=no_ticks(plain_markers_line),
         description="'o-' series, no tick marks, gridlines"),
    dict(name='mpl-no-ticks-grid-q75', build=no_ticks(thick_lines), format='jpeg', quality=75,
         description='3 pt lines, no tick marks, gridlines, JPEG 75'),
    dict(name='mpl-serif-14', build=plain_bars, rc={'font.family': 'DejaVu Serif', 'font.size': 14}, **MID,
         description='bars, serif 14 pt labels, 1000x700'),
    dict(name='mpl-mono-8-150dpi', build=plain_markers_line,
         rc={'font.family': 'DejaVu Sans Mono', 'font.size': 8}, dpi=150, size=(5, 3.5),
         description="'o-' series, monospace 8 pt labels, 150 dpi"),
    dict(name='mpl-liberation-200dpi-q90', build=histogram_plain,
         rc={'font.family': 'Liberation Sans', 'font.size': 12}, dpi=200, size=(4, 3), format='jpeg', quality=90,
         description='histogram, Liberation Sans 12 pt, 200 dpi, JPEG 90'),
    dict(name='mpl-ggplot-style', build=ggplot_markers, style='ggplot',
         description='markers on a grey background with white grid'),
    dict(name='mpl-markers-overlap', build=overlapping_markers, description='overlapping and touching markers'),
    dict(name='mpl-markers-line-big-q90', build=big_markers_line, **MID, format='jpeg', quality=90,
         description="three thick 'o-' series, 1000x700, JPEG 90"),
    dict(name='mpl-labels-right-top', build=labels_right_top,
         description="'o-' series, tick labels on the right and top spines"),
    dict(name='mpl-percent-thousands-q90', build=percent_thousands, format='jpeg', quality=90,
         description='percent y labels and thousands separators on x, JPEG 90'),
    dict(name='mpl-sci-mathtext', build=mathtext_offset, description='bars, y scale label ×10⁴ (math text)'),
]
