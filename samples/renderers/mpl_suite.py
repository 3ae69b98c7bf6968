"""matplotlib charts in its shipped styles, and seaborn charts in its themes and palettes.

Each recipe is drawn by the published suite's renderer (mpl_render.render), so the truth is
read from matplotlib's own transforms exactly as there.
"""
import matplotlib
import matplotlib.dates as mdates
import matplotlib.pyplot as plt
import numpy as np
import seaborn as sns
from cycler import cycler

from mpl_charts import bars, line, markers, markers_line
from mpl_render import Series, drawn

SMALL = {'size': (4.8, 3.6), 'dpi': 100}


def wave(x, rng, base, amplitude, phase):
    return base + amplitude * np.sin(0.6 * x + phase) + 0.3 * rng.randn(len(x))


def three_markers_line(ax, rng):
    x = np.arange(0, 11)
    out = [markers_line(ax, x, wave(x, rng, 4 * k + 3, 1.5, 1.4 * k), label=f'run {k + 1}') for k in range(3)]
    ax.legend(loc='upper left')
    return out


def two_lines(ax, rng):
    x = np.linspace(0, 10, 41)
    out = [line(ax, x, wave(x, rng, 5 * k + 2, 2, k), label=f'sensor {k + 1}') for k in range(2)]
    ax.legend(loc='upper left')
    return out


def two_scatters(ax, rng):
    out = []
    for k, shape in enumerate(['o', 's']):
        x = np.sort(rng.uniform(0, 50, 12))
        out.append(markers(ax, x, 30 * k + 0.4 * x + 4 * rng.randn(12), shape, label=f'group {"AB"[k]}'))
    ax.legend(loc='upper left')
    return out


def grouped_bars(ax, rng):
    x = np.arange(5)
    out = [bars(ax, x + (k - 0.5) * 0.4, np.round(rng.uniform(5, 30, 5), 1), 0.4, label=f'{2021 + k}')
           for k in range(2)]
    ax.set_ylim(0, 40)
    ax.legend(loc='upper left')
    return out


STYLE_CHARTS = [
    ('classic', three_markers_line), ('classic', grouped_bars),
    ('ggplot', two_scatters), ('ggplot', two_lines),
    ('bmh', three_markers_line), ('bmh', grouped_bars),
    ('fivethirtyeight', two_lines), ('fivethirtyeight', two_scatters),
    ('dark_background', three_markers_line), ('dark_background', grouped_bars),
    ('seaborn-v0_8-whitegrid', two_scatters), ('seaborn-v0_8-darkgrid', two_lines),
]


def named_bars(names):
    """Bars on categories named by codes or by numbers used as names, evenly spaced."""
    def build(ax, rng):
        x = np.arange(len(names))
        out = [bars(ax, x, np.round(rng.uniform(5, 30, len(names)), 1), 0.6)]
        ax.set_xticks(x, names)
        return out
    return build


# Small charts, each one pattern of category labels: letter-digit codes, numbers as names.
LABEL_CHARTS = [
    ('mpl-bars-codes', named_bars(['F1', 'F2', 'F3', 'F4', 'F5', 'F6']), 'bars on letter-digit codes'),
    ('mpl-bars-number-names', named_bars(['1', '5', '10', '50', '100']), 'bars on numbers used as names'),
]


def turned_y_labels(rotation):
    """Markers on a line with the y tick labels set at 90 degrees (reading up or down)."""
    def build(ax, rng):
        x = np.arange(0, 9)
        out = [markers_line(ax, x, 20 + 10 * np.sin(x / 1.5) + rng.randn(9))]
        ax.tick_params(axis='y', labelrotation=rotation)
        return out
    return build


def dated_line(start, count, step_days, locator, fmt):
    """Markers on a line along a date axis: count points step_days apart from start, the
    ticks where the locator puts them, labelled by the date format fmt."""
    def build(ax, rng):
        x = mdates.date2num(np.datetime64(start)) + step_days * np.arange(count)
        out = [markers_line(ax, x, 20 + 6 * np.sin(np.arange(count) / 2) + rng.randn(count))]
        ax.xaxis.set_major_locator(locator)
        ax.xaxis.set_major_formatter(mdates.DateFormatter(fmt))
        return out
    return build


# Date and time axes: ISO dates, month names with the year, times of day (on 1970-01-01,
# the day a time of day alone is counted from).
DATE_CHARTS = [
    ('mpl-dates-iso', dated_line('2021-01-10', 12, 16, mdates.MonthLocator(bymonth=[2, 4, 6]), '%Y-%m-%d'),
     'ISO dates on the x axis'),
    ('mpl-dates-months', dated_line('2021-01-05', 10, 16, mdates.MonthLocator(), '%b %Y'),
     'month names with the year on the x axis'),
    ('mpl-times', dated_line('1970-01-01T01:00', 10, 1 / 12, mdates.HourLocator(interval=4), '%H:%M'),
     'times of day on the x axis'),
]


def slanted_x_labels(anchored):
    """Markers on a line with the x tick labels set at 45 degrees, as long labels are: centred
    on their ticks, or (anchored) ending at them."""
    def build(ax, rng):
        x = np.arange(0, 11) * 100
        out = [markers_line(ax, x, 20 + 10 * np.sin(x / 150) + rng.randn(11))]
        ax.tick_params(axis='x', labelrotation=45)
        if anchored:
            plt.setp(ax.get_xticklabels(), ha='right', rotation_mode='anchor')
        ax.figure.subplots_adjust(bottom=0.25)
        return out
    return build


def label_recipes():
    categories = [dict(name=name, build=build, category='x', size=(4, 3), dpi=80, description=text,
                       suite={'renderer': 'matplotlib', 'style': 'default'}) for name, build, text in LABEL_CHARTS]
    turned = [dict(name=f'mpl-y-labels-{way}', build=turned_y_labels(angle), size=(4, 3), dpi=80,
                   description=f'y tick labels at {angle} degrees', suite={'renderer': 'matplotlib', 'style': 'default'})
              for way, angle in (('up', 90), ('down', -90))]
    slanted = [dict(name=f'mpl-x-labels-45{end}', build=slanted_x_labels(anchored), size=(4, 3), dpi=80,
                    description=f'x tick labels at 45 degrees{text}',
                    suite={'renderer': 'matplotlib', 'style': 'default'})
               for end, anchored, text in (('', False, ''), ('-anchored', True, ', each ending at its tick'))]
    dates = [dict(name=name, build=build, time='x', size=(5, 3), dpi=80, description=text,
                  suite={'renderer': 'matplotlib', 'style': 'default'}) for name, build, text in DATE_CHARTS]
    return categories + turned + slanted + dates


def style_recipes():
    recipes = []
    for style, build in STYLE_CHARTS:
        short = style.replace('seaborn-v0_8-', 'sns-')
        kind = build.__name__.split('_', 1)[1].replace('_', '-')
        recipes.append(dict(name=f'mpl-{short}-{kind}', build=build, style=style, **SMALL,
                            description=f"matplotlib style '{style}': {build.__name__.replace('_', ' ')}",
                            suite={'renderer': 'matplotlib', 'style': style}))
    return recipes


# seaborn: its own plotting functions under each theme, each with a palette.

def sb_lines(ax, rng):
    x = np.linspace(0, 10, 41)
    out = []
    for k in range(3):
        y = wave(x, rng, 4 * k + 2, 1.5, k)
        sns.lineplot(x=x, y=y, ax=ax, label=f'site {k + 1}')
        out.append(Series('line', drawn(ax.lines[-1].get_color()), list(zip(x, y)), line=list(zip(x, y)),
                          label=f'site {k + 1}'))
    return out


def sb_scatter(ax, rng):
    out = []
    for k in range(2):
        x = np.sort(rng.uniform(0, 20, 14))
        y = 10 * k + 0.8 * x + 2 * rng.randn(14)
        collection = sns.scatterplot(x=x, y=y, ax=ax, label=f'cohort {k + 1}').collections[-1]
        out.append(Series('markers', drawn(collection.get_facecolor()[0]), list(zip(x, y)),
                          label=f'cohort {k + 1}', marker='o'))
    return out


def sb_markers_line(ax, rng):
    x = np.arange(1, 9)
    out = []
    for k in range(2):
        y = wave(x, rng, 5 * k + 3, 1.5, k)
        sns.lineplot(x=x, y=y, ax=ax, marker='o', label=f'arm {"AB"[k]}')
        out.append(Series('markers_line', drawn(ax.lines[-1].get_color()), list(zip(x, y)),
                          line=list(zip(x, y)), label=f'arm {"AB"[k]}', marker='o'))
    return out


def sb_bars(names):
    """seaborn barplot of two groups on named categories; bars read back from the patches,
    whose colour seaborn desaturates from the palette's."""
    def build(ax, rng):
        groups = ['control', 'treated']
        rows = [(n, g, float(np.round(rng.uniform(4, 20), 1))) for g in groups for n in names]
        sns.barplot(x=[r[0] for r in rows], y=[r[2] for r in rows], hue=[r[1] for r in rows], ax=ax,
                    errorbar=None)
        by_color = {}
        for patch in ax.patches:
            if patch.get_height() <= 0:
                continue
            centre = patch.get_x() + patch.get_width() / 2
            by_color.setdefault(drawn(patch.get_facecolor()), []).append((centre, patch.get_height()))
        return [Series('bars', color, sorted(points), label=group)
                for (color, points), group in zip(by_color.items(), groups)]
    return build


SEABORN_CHARTS = [
    ('darkgrid', 'deep', sb_lines, None),
    ('whitegrid', 'muted', sb_scatter, None),
    ('dark', 'colorblind', sb_bars(['F1', 'F2', 'F3', 'F4', 'F5', 'F6']), 'x'),
    ('white', 'pastel', sb_markers_line, None),
    ('ticks', 'bright', sb_scatter, None),
    ('whitegrid', 'dark', sb_bars(['2019', '2020', '2021', '2022']), 'x'),
]


def seaborn_rc(theme, palette):
    rc = dict(sns.axes_style(theme))
    rc.update(sns.plotting_context('notebook'))
    rc['axes.prop_cycle'] = cycler(color=sns.color_palette(palette))
    return rc


def seaborn_recipes():
    recipes = []
    for theme, palette, build, category in SEABORN_CHARTS:
        what = getattr(build, '__name__', 'bars').replace('sb_', '').replace('_', '-')
        what = 'bars-' + ('years' if category and theme == 'whitegrid' else 'codes') if what == 'build' else what
        recipes.append(dict(name=f'sb-{theme}-{palette}-{what}', build=build, rc=seaborn_rc(theme, palette),
                            category=category, **SMALL,
                            description=f"seaborn {sns.__version__} theme '{theme}', palette '{palette}': {what}",
                            suite={'renderer': 'seaborn', 'style': f'{theme}/{palette}'}))
    return recipes


def recipes():
    matplotlib.rcParams['svg.hashsalt'] = 'plotsift'
    return style_recipes() + seaborn_recipes() + label_recipes()
