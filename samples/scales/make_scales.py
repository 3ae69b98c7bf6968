"""One chart of each kind saved at 100, 300 and 600 dpi, the same figure in inches.

Run with Debian's python3-matplotlib: /usr/bin/python3 make_scales.py
Writes KIND-DPI.png and truth.json (the data that drew them, in axis units).
"""
import json

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

X = list(range(11))
Y = [2.0, 3.1, 2.7, 4.5, 5.2, 4.8, 6.1, 7.3, 6.9, 8.2, 9.0]
COLOR = "#1f77b4"
DPIS = [100, 300, 600]


def draw(kind, ax):
    if kind == "line":
        ax.plot(X, Y, color=COLOR)
    elif kind == "markers":
        ax.plot(X, Y, "o", color=COLOR)
    else:
        ax.bar(X, Y, color=COLOR)


def main():
    for kind in ["line", "markers", "bars"]:
        for dpi in DPIS:
            fig, ax = plt.subplots(figsize=(6.4, 4.8))
            draw(kind, ax)
            fig.savefig(f"{kind}-{dpi}.png", dpi=dpi, metadata={"Software": None})
            plt.close(fig)
    with open("truth.json", "w") as out:
        json.dump({"color": COLOR, "dpi": DPIS, "x": X, "y": Y}, out, indent=1)
        out.write("\n")


main()
