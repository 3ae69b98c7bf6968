"""gnuplot charts of the suite in both of Debian's PNG terminals: `png` (libgd: no
anti-aliasing, a palette image) and `pngcairo`. Drawn by the published suite's gnuplot
renderer, whose truth comes from the terminal's own report of the plot border."""
import numpy as np

from gp_charts import boxes, linespoints, lines, points, ticks

FONT = 'DejaVu Sans,10'


def open_markers(rng):
    return [points(np.sort(rng.uniform(0.5, 9.5, 12)), np.round(rng.uniform(k * 30 + 5, k * 30 + 25, 12), 2),
                   f'group {k + 1}', pt) for k, pt in enumerate([6, 8])]


def open_linespoints(rng):
    x = np.arange(0, 11)
    return [linespoints(x, np.round(30 + 12 * np.sin(x / 2 + k) + 10 * k + 2 * rng.randn(11), 2), f'run {k + 1}',
                        pt=pt) for k, pt in enumerate([6, 4])]


def two_lines(rng):
    x = np.linspace(0, 10, 41)
    return [lines(x, np.round(3 * k + 2 + np.sin(x + k) + 0.1 * rng.randn(41), 4), f'channel {k + 1}')
            for k in range(2)]


def filled_boxes(rng):
    return [boxes(np.arange(1, 8), np.round(rng.uniform(10, 90, 7), 1), 'count')]


def chart(name, terminal, build, y, yticks, grid=False, box=False, description=''):
    style = ['set key top left'] + (['set grid'] if grid else [])
    setup = ['set xtics 0,2,10', f'set ytics {yticks[0]},{yticks[1]},{yticks[2]}']
    x = (0, 10)
    if box:
        x = (0, 8)
        setup = ['set xtics 0,1,8', f'set ytics {yticks[0]},{yticks[1]},{yticks[2]}', 'set boxwidth 0.6',
                 'set style fill solid 1.0 noborder']
        style = ['unset key'] + (['set grid ytics front'] if grid else [])
    return dict(name=name, terminal=terminal, build=build, size=(480, 360), font=FONT, x=x, y=y,
                grid='xy' if grid and not box else ('y' if grid else ''), style=style, setup=setup,
                ticks={'x': ticks(0, 1 if box else 2, x[1]), 'y': ticks(*yticks)},
                description=f'gnuplot {terminal}: {description}',
                suite={'renderer': f'gnuplot {terminal}'})


CHARTS = [
    chart('gd-open-markers', 'png', open_markers, (0, 60), (0, 10, 60), description='open circles and triangles'),
    chart('gd-linespoints', 'png', open_linespoints, (0, 70), (0, 10, 70), grid=True,
          description='linespoints with open markers, grid'),
    chart('gd-lines', 'png', two_lines, (0, 8), (0, 2, 8), description='two lines, 1 px, no anti-aliasing'),
    chart('gd-boxes', 'png', filled_boxes, (0, 100), (0, 20, 100), grid=True, box=True,
          description='filled boxes, grid in front'),
    chart('gc-open-markers', 'pngcairo', open_markers, (0, 60), (0, 10, 60), description='open circles and triangles'),
    chart('gc-lines-grid', 'pngcairo', two_lines, (0, 8), (0, 2, 8), grid=True, description='two lines over a grid'),
    chart('gc-boxes', 'pngcairo', filled_boxes, (0, 100), (0, 20, 100), box=True, description='filled boxes'),
]
