# Vector charts exported to PDF by LibreOffice Calc (headless, through its UNO bridge),
# drawn from data.json: an XY chart of lines with their automatic symbols (the lines
# kind), one of symbols alone (markers) and a column chart (bars), each with its legend.
# Run from this folder with Debian's python3 and python3-uno:
# python3 make-libreoffice.py
import json
import os
import subprocess
import tempfile
import time

import uno
from com.sun.star.awt import Rectangle
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellRangeAddress

data = json.load(open("data.json"))
pipe = "plotsift-charts"
profile = tempfile.mkdtemp()
office = subprocess.Popen(
    ["soffice", "--headless", "--invisible", "--norestore", f"-env:UserInstallation=file://{profile}", f"--accept=pipe,name={pipe};urp;"],
    stdout=subprocess.DEVNULL,
    stderr=subprocess.DEVNULL,
)


def connect():
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(100):
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.2)
    raise RuntimeError("LibreOffice did not start")


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


context = connect()
desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)


def chart(kind):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    # The data on a sheet of its own, the chart alone on the first page.
    doc.Sheets.insertNewByName("data", 1)
    sheet = doc.Sheets.getByName("data")
    chart_sheet = doc.Sheets.getByIndex(0)
    series = data[kind]
    xs = sorted({x for s in series for x in s["x"]})
    sheet.getCellByPosition(0, 0).setString("x")
    for j, s in enumerate(series):
        sheet.getCellByPosition(j + 1, 0).setString(s["name"])
    for i, x in enumerate(xs):
        sheet.getCellByPosition(0, i + 1).setValue(x)
        for j, s in enumerate(series):
            if x in s["x"]:
                sheet.getCellByPosition(j + 1, i + 1).setValue(s["y"][s["x"].index(x)])
    area = CellRangeAddress()
    area.Sheet, area.StartColumn, area.StartRow, area.EndColumn, area.EndRow = 1, 0, 0, len(series), len(xs)
    shape = Rectangle()
    shape.X, shape.Y, shape.Width, shape.Height = 0, 0, 12700, 9140
    chart_sheet.Charts.addNewByName("chart", shape, (area,), True, kind == "bars")
    embedded = chart_sheet.Charts.getByName("chart").EmbeddedObject
    if kind == "bars":
        embedded.setDiagram(embedded.createInstance("com.sun.star.chart.BarDiagram"))
    else:
        diagram = embedded.createInstance("com.sun.star.chart.XYDiagram")
        embedded.setDiagram(diagram)
        # Symbols alone: an XY chart whose series draw no line between their points.
        if kind == "markers":
            embedded.Diagram.Lines = False
    # The series' names in a legend beside the plot.
    embedded.HasLegend = True
    # An XY chart's row 0 is its x values; a column chart's rows are its series.
    first = 0 if kind == "bars" else 1
    for j, s in enumerate(series):
        row = embedded.Diagram.getDataRowProperties(j + first)
        row.setPropertyValue("Color", int(s["color"][1:], 16))
    out = os.path.abspath(f"charts/libreoffice-{kind}.pdf")
    only_chart = uno.Any("[]com.sun.star.beans.PropertyValue", (prop("PageRange", "1"),))
    doc.storeToURL(uno.systemPathToFileUrl(out), (prop("FilterName", "calc_pdf_Export"), prop("FilterData", only_chart)))
    doc.close(True)


try:
    for kind in ("lines", "bars", "markers"):
        chart(kind)
finally:
    try:
        desktop.terminate()
    except Exception:
        pass
    try:
        office.wait(timeout=30)
    except subprocess.TimeoutExpired:
        office.kill()
