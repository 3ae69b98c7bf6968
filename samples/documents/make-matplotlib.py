# Vector charts from matplotlib's PDF and SVG backends, one per kind, drawn from data.json.
# Run from this folder with Debian's python3-matplotlib: python3 make-matplotlib.py
import json
import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["svg.hashsalt"] = "plotsift"
import matplotlib.pyplot as plt

data = json.load(open("data.json"))


def draw(kind):
    fig, ax = plt.subplots(figsize=(5, 3.6))
    for s in data[kind]:
        if kind == "markers":
            ax.plot(s["x"], s["y"], "o", color=s["color"], label=s["name"])
        elif kind in ("lines", "log"):
            ax.plot(s["x"], s["y"], "-", color=s["color"], label=s["name"])
        else:
            ax.bar(s["x"], s["y"], width=0.6, color=s["color"], label=s["name"])
    if kind == "log":
        ax.set_yscale("log")
    ax.legend()
    return fig


for kind in data:
    fig = draw(kind)
    fig.savefig(f"charts/matplotlib-{kind}.pdf", metadata={"CreationDate": None, "Creator": None})
    fig.savefig(f"charts/matplotlib-{kind}.svg", metadata={"Date": None, "Creator": None})
    plt.close(fig)


# Two panels side by side sharing their y axis, labelled on the left panel only.
fig, panels = plt.subplots(1, 2, figsize=(6, 3.2), sharey=True)
for ax, s in zip(panels, data["markers"]):
    ax.plot(s["x"], s["y"], "o", color=s["color"], label=s["name"])
    ax.legend(loc="upper left")
for ext, meta in (("pdf", {"CreationDate": None, "Creator": None}), ("svg", {"Date": None, "Creator": None})):
    fig.savefig(f"charts/matplotlib-shared.{ext}", metadata=meta)
plt.close(fig)

# Triangles pointing up and down, placed at the middle of their box.
fig, ax = plt.subplots(figsize=(5, 3.6))
for s, shape in zip(data["markers"], ("^", "v")):
    ax.plot(s["x"], s["y"], shape, color=s["color"], label=s["name"])
ax.legend()
fig.savefig("charts/matplotlib-triangles.pdf", metadata={"CreationDate": None, "Creator": None})
fig.savefig("charts/matplotlib-triangles.svg", metadata={"Date": None, "Creator": None})
plt.close(fig)
