# Multi-page papers with vector figures among paragraphs and captions, drawn with
# matplotlib's PDF backend from data.json: a short one (3 pages, 3 figures, one with
# two panels) and a long one for the bench (20 pages, 6 figures). The figures each
# page holds are written to papers/<name>.json as the truth of figure finding.
# Run from this folder: python3 make-papers.py
import json
import random

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
from matplotlib.backends.backend_pdf import PdfPages

data = json.load(open("data.json"))
words = (
    "the of results sample effect trial group mean dose response model measured across "
    "sites during each period under control treated north south yield growth rate values"
).split()


def paragraph(rng, lines):
    return "\n".join(" ".join(rng.choice(words) for _ in range(rng.randint(11, 14))) for _ in range(lines))


def draw(ax, kind):
    for s in data[kind]:
        if kind == "markers":
            ax.plot(s["x"], s["y"], "o", color=s["color"], label=s["name"], markersize=4)
        elif kind == "lines":
            ax.plot(s["x"], s["y"], "-", color=s["color"], label=s["name"])
        else:
            ax.bar(s["x"], s["y"], width=0.6, color=s["color"], label=s["name"])
    ax.legend(fontsize=7)
    ax.tick_params(labelsize=7)


# A page: paragraphs between figures; a figure is (kinds, caption): one kind a panel.
def page(pdf, rng, figures, number):
    fig = plt.figure(figsize=(8.27, 11.69))
    y = 0.95
    listed = []
    fig.text(0.1, y, paragraph(rng, 6), fontsize=9, va="top")
    y -= 0.16
    for kinds, caption in figures:
        height = 0.22
        width = 0.8 / len(kinds)
        for i, kind in enumerate(kinds):
            ax = fig.add_axes([0.12 + i * width, y - height, width - 0.08, height])
            draw(ax, kind)
        fig.text(0.1, y - height - 0.05, f"Figure {number}: {caption}", fontsize=9, va="top")
        listed.append({"kind": "vector", "panels": len(kinds), "label": f"Figure {number}"})
        number += 1
        y -= height + 0.1
        fig.text(0.1, y, paragraph(rng, 4), fontsize=9, va="top")
        y -= 0.1
    if not figures:
        fig.text(0.1, y, paragraph(rng, 40), fontsize=9, va="top")
    pdf.savefig(fig)
    plt.close(fig)
    return listed, number


def paper(name, plan, seed):
    rng = random.Random(seed)
    truth = []
    number = 1
    with PdfPages(f"papers/{name}.pdf", metadata={"CreationDate": None, "Creator": None}) as pdf:
        for figures in plan:
            listed, number = page(pdf, rng, figures, number)
            truth.append(listed)
    json.dump({"pages": truth}, open(f"papers/{name}.json", "w"), indent=1)


paper(
    "short-paper",
    [
        [(["markers"], "Response by dose in both groups.")],
        [],
        [(["lines", "bars"], "Growth at two sites (left) and yield (right)."), (["bars"], "Yield by plot.")],
    ],
    1,
)
long_plan = [[] for _ in range(20)]
for at, kinds in [(1, ["markers"]), (4, ["lines"]), (7, ["bars"]), (10, ["markers", "lines"]), (14, ["lines"]), (18, ["bars"])]:
    long_plan[at] = [(kinds, f"Results of part {at}.")]
paper("long-paper", long_plan, 2)
