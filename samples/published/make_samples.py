#!/usr/bin/python3
"""Renders the published-looking sample charts with their truth files.

Run from anywhere:  /usr/bin/python3 samples/published/make_samples.py [NAME...]
(needs Debian's python3-matplotlib and gnuplot; names limit the run to those charts).
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gp_charts  # noqa: E402
import mpl_charts  # noqa: E402
import mpl_render  # noqa: E402
import patterns  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PATTERNS = os.path.join(os.path.dirname(HERE), 'patterns')


def main(names):
    jobs = [(recipe, mpl_render.render, HERE) for recipe in mpl_charts.CHARTS] + \
        [(recipe, gp_charts.render, HERE) for recipe in gp_charts.CHARTS] + \
        [(recipe, mpl_render.render, PATTERNS) for recipe in patterns.PATTERNS]
    os.makedirs(PATTERNS, exist_ok=True)
    for recipe, render, out_dir in jobs:
        if not names or recipe['name'] in names:
            report(recipe['name'], render(recipe, out_dir))


def report(name, record):
    check = record['truthCheck']
    kinds = ','.join(sorted({s['kind'] for s in record['series']}))
    print(f"{name:34s} {record['width']}x{record['height']} {kinds:24s} check: {check['marks']} marks, "
          f"mean {check['meanResidualPx']} px, max {check['maxResidualPx']} px, offset {check['meanOffsetPx']}")


if __name__ == '__main__':
    main(set(sys.argv[1:]))
