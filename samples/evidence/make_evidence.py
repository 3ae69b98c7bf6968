#!/usr/bin/python3
"""Renders the evidence charts (error bars, box plots, bands, stacked and grouped bars)
with their truth files.

Run from anywhere:  /usr/bin/python3 samples/evidence/make_evidence.py [NAME...]
(needs Debian's python3-matplotlib, python3-seaborn, r-base-core, r-cran-ggplot2 and
gnuplot; names limit the run to those charts).
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import evidence_truth  # noqa: E402
import gp_evidence  # noqa: E402
import mpl_evidence  # noqa: E402
import r_evidence  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def main(names):
    jobs = [(recipe, mpl_evidence.render) for recipe in mpl_evidence.CHARTS] + \
        [(recipe, r_evidence.render) for recipe in r_evidence.CHARTS] + \
        [(recipe, gp_evidence.render) for recipe in gp_evidence.CHARTS]
    for recipe, render in jobs:
        if not names or recipe['name'] in names:
            evidence_truth.report(render(recipe, HERE))


if __name__ == '__main__':
    main(set(sys.argv[1:]))
