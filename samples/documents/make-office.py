# A two-page report written by LibreOffice Writer (headless) from HTML, with a raster
# figure (a matplotlib PNG of the markers chart, embedded at its own resolution) among
# paragraphs and captions; and a scanned page (the report's first page rendered at
# 110 dpi, saved as a JPEG and wrapped in a PDF of its own, as a scanner writes it).
# Run from this folder (needs soffice, pdftoppm and ImageMagick's convert on PATH):
# python3 make-office.py
import json
import os
import shutil
import subprocess
import tempfile
import zlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt

data = json.load(open("data.json"))
work = tempfile.mkdtemp()

fig, ax = plt.subplots(figsize=(5, 3.6))
for s in data["markers"]:
    ax.plot(s["x"], s["y"], "o", color=s["color"], label=s["name"])
ax.legend()
fig.savefig("papers/raster-figure.png", dpi=100)
plt.close(fig)

text = "The trial measured the response in two groups across eight doses. " * 6
html = f"""<html><body>
<p>{text}</p><p>{text}</p>
<p><img src="{os.path.abspath('papers/raster-figure.png')}" width="500" height="360"></p>
<p>Figure 1: Response by dose, as the trial's own plot shows it.</p>
<p>{text}</p><p>{text}</p><p>{text}</p><p>{text}</p><p>{text}</p><p>{text}</p><p>{text}</p>
</body></html>"""
with open(os.path.join(work, "report.html"), "w") as out:
    out.write(html)
subprocess.run(
    ["soffice", "--headless", "--convert-to", "pdf:writer_pdf_Export", "--outdir", work, os.path.join(work, "report.html")],
    check=True,
    capture_output=True,
)
shutil.copy(os.path.join(work, "report.pdf"), "papers/raster-report.pdf")

# The page that holds the image, and the page count, as poppler lists them.
images = subprocess.run(["pdfimages", "-list", "papers/raster-report.pdf"], capture_output=True, text=True, check=True).stdout
figure_page = int(images.splitlines()[2].split()[0])
pages = int(next(l for l in subprocess.run(["pdfinfo", "papers/raster-report.pdf"], capture_output=True, text=True, check=True).stdout.splitlines() if l.startswith("Pages:")).split()[1])

# The scan: that page at 110 dpi, a JPEG as a scanner's, in a one-page PDF.
subprocess.run(["pdftoppm", "-r", "110", "-f", str(figure_page), "-l", str(figure_page), "-png", "papers/raster-report.pdf", os.path.join(work, "scan")], check=True)
page = next(f for f in os.listdir(work) if f.startswith("scan"))
subprocess.run(["convert", os.path.join(work, page), "-quality", "85", os.path.join(work, "scan.jpg")], check=True)
jpeg = open(os.path.join(work, "scan.jpg"), "rb").read()
size = subprocess.run(["identify", "-format", "%w %h", os.path.join(work, "scan.jpg")], capture_output=True, text=True, check=True).stdout.split()
w, h = int(size[0]), int(size[1])
pw, ph = w * 72 / 110, h * 72 / 110
content = f"q {pw:.2f} 0 0 {ph:.2f} 0 0 cm /Im0 Do Q".encode()
objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {pw:.2f} {ph:.2f}] /Contents 4 0 R /Resources << /XObject << /Im0 5 0 R >> >> >>".encode(),
    b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
    f"<< /Type /XObject /Subtype /Image /Width {w} /Height {h} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length {len(jpeg)} >>\nstream\n".encode() + jpeg + b"\nendstream",
]
out = bytearray(b"%PDF-1.4\n")
offsets = []
for i, body in enumerate(objects):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for o in offsets:
    out += b"%010d 00000 n \n" % o
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open("papers/scanned-page.pdf", "wb").write(bytes(out))
shutil.rmtree(work)
listed = [[{"kind": "raster", "label": "Figure 1"}] if n == figure_page else [] for n in range(1, pages + 1)]
json.dump({"pages": listed}, open("papers/raster-report.json", "w"), indent=1)
json.dump({"pages": [[{"kind": "raster", "scanned": True}]]}, open("papers/scanned-page.json", "w"), indent=1)
