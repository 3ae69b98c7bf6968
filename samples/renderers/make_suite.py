#!/usr/bin/python3
"""Renders the suite of charts from many renderers with their truth files.

Run from anywhere:  /usr/bin/python3 samples/renderers/make_suite.py [NAME...]
(needs Debian's python3-matplotlib, python3-seaborn, r-base-core, r-cran-lattice,
r-cran-ggplot2, gnuplot-nox and libreoffice-calc-nogui; names limit the run).
"""
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), 'published'))

import calc_charts  # noqa: E402
import degrade  # noqa: E402
import gp_charts  # noqa: E402
import gp_suite  # noqa: E402
import mpl_render  # noqa: E402
import mpl_suite  # noqa: E402
import panels  # noqa: E402
import r_charts  # noqa: E402
import truth  # noqa: E402
from PIL import Image  # noqa: E402


def jobs():
    return [(recipe, mpl_render.render) for recipe in mpl_suite.recipes()] + \
        [(recipe, r_charts.render) for recipe in r_charts.recipes()] + \
        [(recipe, gp_charts.render) for recipe in gp_suite.CHARTS] + \
        [(recipe, calc_charts.render) for recipe in calc_charts.recipes()] + \
        [(recipe, panels.render) for recipe in panels.recipes()] + \
        [(dict(recipe, suite={'renderer': None}), degrade.render) for recipe in degrade.recipes()]


def tag(record, recipe, out_dir):
    """Adds the suite's facts (renderer, style, condition) to the truth and shrinks the PNG."""
    if recipe['suite']['renderer']:
        record.update(renderer=recipe['suite']['renderer'], style=recipe['suite'].get('style'),
                      condition=recipe['suite'].get('condition', 'clean'))
    truth.write_truth(os.path.join(out_dir, recipe['name'] + '.json'), record)
    path = os.path.join(out_dir, record['image'])
    if record['format'] == 'png' and 'degradation' not in record:
        Image.open(path).save(path, optimize=True)
    return record


def report(name, record):
    check = record['truthCheck']
    kinds = ','.join(sorted({s['kind'] for s in record['series']}))
    print(f"{name:40s} {record['width']}x{record['height']} {kinds:22s} check: {check['marks']} marks, "
          f"mean {check['meanResidualPx']} px, max {check['maxResidualPx']} px, offset {check['meanOffsetPx']}")


def main(names):
    for recipe, render in jobs():
        if not names or recipe['name'] in names:
            report(recipe['name'], tag(render(recipe, HERE), recipe, HERE))


if __name__ == '__main__':
    main(set(sys.argv[1:]))
