#!/usr/bin/python3
"""Renders the series-ink fixtures: one small R base chart per kind of series ink that is
not a solid fill, with its truth file (the schema of samples/published/README.md), checked
as the R charts of samples/renderers are (a disc drawn by R at every truth point).

Run from anywhere:  /usr/bin/python3 samples/inks/make_inks.py [NAME...]
(needs Debian's r-base-core and python3-matplotlib; names limit the run).
"""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SAMPLES, 'renderers'))
sys.path.insert(0, os.path.join(SAMPLES, 'published'))

import r_charts  # noqa: E402
import truth  # noqa: E402
from PIL import Image  # noqa: E402

NAMES = ['ink-open-circles', 'ink-open-triangles', 'ink-open-squares-diamonds', 'ink-crosses',
         'ink-edged-markers', 'ink-open-markers-line', 'ink-thin-lines', 'ink-dashed-lines',
         'ink-outlined-bars', 'ink-hatched-bars']


def main(names):
    r_charts.SCRIPTS['R inks'] = os.path.join(HERE, 'r_inks.R')
    for name in NAMES:
        if names and name not in names:
            continue
        record = r_charts.render({'name': name, 'renderer': 'R inks'}, HERE)
        record.update(renderer='R base', style=None, condition='clean')
        truth.write_truth(os.path.join(HERE, name + '.json'), record)
        path = os.path.join(HERE, record['image'])
        Image.open(path).save(path, optimize=True)
        check = record['truthCheck']
        print(f"{name:28s} check: {check['marks']} marks, mean {check['meanResidualPx']} px, "
              f"max {check['maxResidualPx']} px")


if __name__ == '__main__':
    main(set(sys.argv[1:]))
