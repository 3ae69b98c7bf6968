# Vector charts from gnuplot's pdfcairo and svg terminals, one per kind, drawn from
# data.json. Run from this folder: python3 make-gnuplot.py (needs gnuplot on PATH).
import json
import subprocess

data = json.load(open("data.json"))
styles = {
    "markers": "with points pt 7 ps 0.8",
    # Open triangles pointing up, filled ones pointing down.
    "triangles": ["with points pt 8 ps 0.8", "with points pt 11 ps 0.8"],
    "lines": "with lines lw 1.5",
    "log": "with lines lw 1.5",
    "bars": "with boxes fs solid 1.0 border",
}
terminals = {"pdf": "pdfcairo size 5in,3.6in", "svg": "svg size 500,360"}


def series(kind):
    return data["markers" if kind == "triangles" else kind]


def style(kind, i):
    return styles[kind][i] if isinstance(styles[kind], list) else styles[kind]


def script(kind, terminal, out):
    lines = [f"set terminal {terminals[terminal]}", f"set output '{out}'", "set key top left"]
    if kind == "log":
        lines += ["set logscale y"]
    if kind == "bars":
        lines += ["set boxwidth 0.6", "set yrange [0:*]", "set xrange [0.5:6.5]"]
    for i, s in enumerate(series(kind)):
        lines.append(f"$d{i} << EOD")
        lines += [f"{x} {y}" for x, y in zip(s["x"], s["y"])]
        lines.append("EOD")
    # A box is filled with its fill colour and outlined with its line colour.
    fill = lambda s: f" fc rgb '{s['color']}'" if kind == "bars" else ""
    plots = [
        f"$d{i} using 1:2 {style(kind, i)} lc rgb '{s['color']}'{fill(s)} title '{s['name']}'"
        for i, s in enumerate(series(kind))
    ]
    lines.append("plot " + ", ".join(plots))
    return "\n".join(lines) + "\n"


for kind in [*data, "triangles"]:
    for terminal in terminals:
        out = f"charts/gnuplot-{kind}.{terminal}"
        subprocess.run(["gnuplot"], input=script(kind, terminal, out), text=True, check=True)
