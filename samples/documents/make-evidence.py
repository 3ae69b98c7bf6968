# Vector error-bar charts and box plots from matplotlib's PDF and SVG backends and from
# gnuplot's pdfcairo and svg terminals, drawn from evidence.json (the whisker ends and
# box numbers given, so the truth is what was drawn). Run from this folder with
# Debian's python3-matplotlib and gnuplot: /usr/bin/python3 make-evidence.py
import json
import subprocess

import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["svg.hashsalt"] = "plotsift"
import matplotlib.pyplot as plt

data = json.load(open("evidence.json"))


def spread(s, low, high, centre):
    return [[c - lo for c, lo in zip(s[centre], s[low])], [hi - c for c, hi in zip(s[centre], s[high])]]


def matplotlib_chart(kind):
    fig, ax = plt.subplots(figsize=(5, 3.6))
    for s in data[kind]:
        if kind == "errorbars":
            xerr = spread(s, "left", "right", "x") if "left" in s else None
            ax.errorbar(s["x"], s["y"], yerr=spread(s, "lower", "upper", "y"), xerr=xerr,
                        fmt="o", capsize=4, color=s["color"], label=s["name"])
        else:
            stats = [
                {"whislo": s["min"][i], "q1": s["q1"][i], "med": s["median"][i], "q3": s["q3"][i],
                 "whishi": s["max"][i], "fliers": s["outliers"][i]}
                for i in range(len(s["position"]))
            ]
            ax.bxp(stats, positions=s["position"])
    if kind == "errorbars":
        ax.legend()
    return fig


def gnuplot_script(kind, terminal, out):
    size = "pdfcairo size 5in,3.6in" if terminal == "pdf" else "svg size 500,360"
    lines = [f"set terminal {size}", f"set output '{out}'", "set key top left"]
    plots = []
    for i, s in enumerate(data["errorbars" if kind == "errorlines" else kind]):
        lines.append(f"$d{i} << EOD")
        if kind in ("errorbars", "errorlines"):
            cols = ["x", "y", "left", "right", "lower", "upper"] if "left" in s else ["x", "y", "lower", "upper"]
            lines += [" ".join(str(s[c][k]) for c in cols) for k in range(len(s["x"]))]
            style = "xyerrorbars" if "left" in s else "yerrorbars"
            if kind == "errorlines":
                style = "xyerrorlines" if "left" in s else "yerrorlines"
            using = "1:2:3:4:5:6" if "left" in s else "1:2:3:4"
            plots.append(f"$d{i} using {using} with {style} pt 7 ps 0.8 lc rgb '{s['color']}' title '{s['name']}'")
        else:
            cols = ["position", "min", "q1", "median", "q3", "max"]
            lines += [" ".join(str(s[c][k]) for c in cols) for k in range(len(s["position"]))]
            lines.append("EOD")
            lines.append(f"$o{i} << EOD")
            lines += [f"{p} {v}" for p, out_ in zip(s["position"], s["outliers"]) for v in out_]
            lines += ["EOD", "set boxwidth 0.5", "set xrange [0.3:4.7]", "set bars 2.0"]
            colour = f"lc rgb '{s['color']}'"
            plots += [
                f"$d{i} using 1:3:2:6:5 with candlesticks whiskerbars {colour} notitle",
                f"$d{i} using 1:4:4:4:4 with candlesticks {colour} notitle",
                f"$o{i} using 1:2 with points pt 6 ps 0.8 {colour} notitle",
            ]
            continue
        lines.append("EOD")
    lines.append("plot " + ", ".join(plots))
    return "\n".join(lines) + "\n"


def matplotlib_more():
    # Error bars on a line (no markers), on bars (black, the bar's top their centre), and
    # horizontal boxes with their means.
    charts = {}
    fig, ax = plt.subplots(figsize=(5, 3.6))
    for s in data["errorbars"]:
        xerr = spread(s, "left", "right", "x") if "left" in s else None
        ax.errorbar(s["x"], s["y"], yerr=spread(s, "lower", "upper", "y"), xerr=xerr, fmt="-",
                    capsize=4, color=s["color"], label=s["name"])
    ax.legend()
    charts["errorlines"] = fig
    fig, ax = plt.subplots(figsize=(5, 3.6))
    for s in data["barerrors"]:
        ax.bar(s["x"], s["y"], width=0.6, color=s["color"], label=s["name"],
               yerr=spread(s, "lower", "upper", "y"), capsize=4, ecolor="black")
    ax.legend()
    charts["barerrors"] = fig
    fig, ax = plt.subplots(figsize=(5, 3.6))
    s = data["boxes"][0]
    stats = [
        {"whislo": s["min"][i], "q1": s["q1"][i], "med": s["median"][i], "q3": s["q3"][i],
         "whishi": s["max"][i], "fliers": s["outliers"][i], "mean": s["mean"][i]}
        for i in range(len(s["position"]))
    ]
    ax.bxp(stats, positions=s["position"], vert=False, showmeans=True)
    charts["hboxes"] = fig
    # Notched boxes: the notch spans the median's confidence interval, given here.
    fig, ax = plt.subplots(figsize=(5, 3.6))
    notched = [
        {**{k: v for k, v in st.items() if k != "mean"}, "cilo": st["med"] - 0.3, "cihi": st["med"] + 0.3}
        for st in stats
    ]
    ax.bxp(notched, positions=s["position"], shownotches=True)
    charts["notched"] = fig
    return charts


for kind, fig in matplotlib_more().items():
    fig.savefig(f"charts/matplotlib-{kind}.pdf", metadata={"CreationDate": None, "Creator": None})
    fig.savefig(f"charts/matplotlib-{kind}.svg", metadata={"Date": None, "Creator": None})
    plt.close(fig)

for kind in ("errorbars", "boxes"):
    fig = matplotlib_chart(kind)
    fig.savefig(f"charts/matplotlib-{kind}.pdf", metadata={"CreationDate": None, "Creator": None})
    fig.savefig(f"charts/matplotlib-{kind}.svg", metadata={"Date": None, "Creator": None})
    plt.close(fig)

for kind in ("errorbars", "errorlines", "boxes"):
    for terminal in ("pdf", "svg"):
        out = f"charts/gnuplot-{kind}.{terminal}"
        subprocess.run(["gnuplot"], input=gnuplot_script(kind, terminal, out), text=True, check=True)
