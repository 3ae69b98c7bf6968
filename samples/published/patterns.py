"""Small fixtures in samples/patterns/, one for each way published pixels defeat a plain
colour threshold: each chart shows one pattern and nothing else that is hard."""
import numpy as np

from mpl_charts import bars, histogram, line, markers, markers_line, steps

SMALL = {'size': (4, 3), 'dpi': 80}


def on_line(ax, rng):
    x = np.arange(0, 9)
    return [markers_line(ax, x, 3 + np.sin(x / 1.5) + 0.2 * rng.randn(9))]


def grid_over_bars(ax, rng):
    out = [bars(ax, np.arange(6), np.round(rng.uniform(8, 30, 6), 1))]
    ax.grid(True, axis='y')
    return out


def line_over_histogram(ax, rng):
    edges = np.linspace(0, 10, 13)
    out = [histogram(ax, rng.normal(5, 1.8, 300), edges)]
    x = np.linspace(0, 10, 60)
    out.append(line(ax, x, 300 * (10 / 12) * np.exp(-((x - 5) ** 2) / (2 * 1.8 ** 2)) / (1.8 * np.sqrt(2 * np.pi))))
    return out


def step_crossed(ax, rng):
    edges = np.arange(0, 9)
    out = [steps(ax, edges, np.round(rng.uniform(1, 9, 8), 1))]
    x = np.linspace(0, 8, 40)
    out.append(line(ax, x, 5 + 3.5 * np.sin(x / 1.3)))
    return out


def thin_line(ax, rng):
    x = np.linspace(0, 10, 41)
    return [line(ax, x, np.sin(x / 1.7) + 0.05 * rng.randn(41), linewidth=1)]


def purple_near_grid(ax, rng):
    x = np.linspace(0, 10, 21)
    out = [line(ax, x, 2 + np.cos(x / 2) + 0.05 * rng.randn(21), color='C4')]
    ax.grid(True)
    return out


def swatch_above_curve(ax, rng):
    x = np.linspace(0, 10, 81)
    out = [line(ax, x, 8.3 - 0.06 * (x - 5) ** 2, label='signal')]
    ax.set_ylim(0, 10)
    ax.legend(loc='upper center')
    return out


def text_in_series_colour(ax, rng):
    x = np.linspace(0, 10, 41)
    out = [line(ax, x, 5 + 2 * np.sin(x / 1.8) + 0.05 * rng.randn(41))]
    ax.set_title('Signal over time', color='C0')
    ax.tick_params(axis='y', labelcolor='C0')
    ax.set_ylabel('signal', color='C0')
    return out


def touching_markers(ax, rng):
    x = np.array([1, 1.35, 3, 3.25, 5, 5.2, 7, 7.45, 9])
    y = np.array([2, 2, 5, 5.3, 3, 3.2, 6, 6, 4])
    out = [markers(ax, x, y, 'o', markersize=9)]
    ax.set_xlim(0, 10)
    ax.set_ylim(0, 8)
    return out


def alpha_histograms(ax, rng):
    edges = np.linspace(-3, 5, 17)
    return [histogram(ax, rng.normal(0, 1, 300), edges, alpha=0.5),
            histogram(ax, rng.normal(1.5, 1, 300), edges, alpha=0.5)]


def dashed_line(ax, rng):
    x = np.linspace(0, 10, 41)
    return [line(ax, x, 2 + np.sin(x / 2) + 0.05 * rng.randn(41), '--')]


PATTERNS = [
    dict(name='p1-markers-on-line', build=on_line, description="1: markers touching their line ('o-')"),
    dict(name='p2-grid-over-bars', build=grid_over_bars, description='2: gridlines drawn over bars'),
    dict(name='p2-line-over-histogram', build=line_over_histogram, description='2: a line drawn over a histogram'),
    dict(name='p3-step-crossed', build=step_crossed, description='3: a step line crossed by another series'),
    dict(name='p4-thin-line', build=thin_line, description='4: a thin (1 pt) anti-aliased line'),
    dict(name='p4-thin-line-q90', build=thin_line, format='jpeg', quality=90,
         description='4: a thin (1 pt) anti-aliased line, JPEG 90'),
    dict(name='p5-purple-near-grid', build=purple_near_grid,
         description='5: a purple series (#9467bd) about 79 from the grey grid (#b0b0b0)'),
    dict(name='p6-swatch-above-curve', build=swatch_above_curve,
         description="6: the legend's swatch in the series colour just above the curve"),
    dict(name='p6-text-in-series-colour', build=text_in_series_colour,
         description='6: title, axis label and tick labels in the series colour'),
    dict(name='p7-touching-markers', build=touching_markers, description='7: overlapping and touching markers'),
    dict(name='p7-alpha-histograms', build=alpha_histograms,
         description='7: two semi-transparent overlapping histograms'),
    dict(name='p8-dashed-line', build=dashed_line, description='8: a dashed line'),
]
PATTERNS = [dict(SMALL, **p) for p in PATTERNS]
