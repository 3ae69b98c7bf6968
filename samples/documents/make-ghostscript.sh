#!/bin/sh
# The matplotlib charts placed scaled onto an A4 landscape page by Ghostscript's PDF
# writer (a document that embeds a figure at another size, written by a second
# producer with its own precision). Run from this folder: sh make-ghostscript.sh
set -e
for kind in markers lines bars log; do
  gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -dFIXEDMEDIA -dPDFFitPage -sPAPERSIZE=a4 \
    -dCompatibilityLevel=1.5 -sOutputFile="charts/ghostscript-$kind.pdf" "charts/matplotlib-$kind.pdf"
done
