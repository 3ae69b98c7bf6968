"""Office charts: LibreOffice Calc charts made through its UNO interface in a headless
office and exported as PNG at 480 x 360.

Each chart's inner plot area (the wall, without the axes) is placed explicitly with
setDiagramPositionExcludingAxes, and both axes get fixed limits, so the frame is known
in the chart's own units (1/100 mm) and scales to the exported pixels; the office's page
is continuous from the image's left and top edges, so a pixel index is that less 0.5. The
truth is checked on the image itself, in each series' colour: a bar's run across it and
its end, a line's run in each vertex's column. Measured: bars within 1.7 px (the office
snaps bar edges to whole pixels), line vertices within 1.4 px (half the 2 px stroke at a
turn).
"""
import os
import subprocess
import tempfile
import time

import numpy as np
from PIL import Image

import truth

SERIES_NAMES = ['north', 'south']
PIXELS = (480, 360)
SHAPE = (12000, 9000)
WALL = (1500, 700, 8000, 6900)  # x, y, width, height in 1/100 mm

CATEGORY_SETS = {
    'years': ['2016', '2017', '2018', '2019', '2020', '2021', '2022', '2023'],
    'months': ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct'],
    'quarters': ['Q1', 'Q2', 'Q3', 'Q4', 'Q5'],
    'names': ['north', 'south', 'east', 'west'],
}

CHARTS = [
    dict(name='calc-lines-years', kind='line', categories='years', y=(0, 60, 10),
         description='line chart over years (numbers as category names)'),
    dict(name='calc-lines-months', kind='line', categories='months', y=(0, 60, 10),
         description='line chart, lines only, over months'),
    dict(name='calc-columns', kind='bars', categories='quarters', y=(0, 50, 10),
         description='column chart, two series on quarters'),
    dict(name='calc-hbars', kind='hbars', categories='names', y=(0, 50, 10),
         description='bar chart (horizontal), two series'),
]


def recipes():
    return [dict(c, suite={'renderer': 'LibreOffice Calc'}) for c in CHARTS]


def data_of(chart, rng):
    n = len(CATEGORY_SETS[chart['categories']])
    if chart['kind'] in ('bars', 'hbars'):
        return [list(np.round(rng.uniform(8, 45, n), 1)) for _ in range(2)]
    return [list(np.round(15 + 20 * k + 8 * np.sin(np.arange(n) / 1.5 + k) + rng.randn(n), 1)) for k in range(2)]


class Office:
    """A headless office reached through a named pipe, ended when the block ends."""

    def __enter__(self):
        import uno
        self.uno = uno
        self.profile = tempfile.mkdtemp(prefix='plotsift-calc-')
        pipe = 'plotsift' + str(os.getpid())
        self.process = subprocess.Popen(
            ['soffice', '--headless', '--invisible', '--norestore', '--nologo',
             f'-env:UserInstallation=file://{self.profile}', f'--accept=pipe,name={pipe};urp;'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)
        for _ in range(120):
            try:
                self.ctx = resolver.resolve(f'uno:pipe,name={pipe};urp;StarOffice.ComponentContext')
                break
            except Exception:
                time.sleep(0.5)
        self.smgr = self.ctx.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext('com.sun.star.frame.Desktop', self.ctx)
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(timeout=30)
        subprocess.run(['rm', '-rf', self.profile], check=False)

    def prop(self, name, value):
        from com.sun.star.beans import PropertyValue
        p = PropertyValue()
        p.Name, p.Value = name, value
        return p

    def export(self, shape, path):
        f = self.smgr.createInstanceWithContext('com.sun.star.drawing.GraphicExportFilter', self.ctx)
        f.setSourceDocument(shape)
        size = self.uno.Any('[]com.sun.star.beans.PropertyValue',
                            (self.prop('PixelWidth', PIXELS[0]), self.prop('PixelHeight', PIXELS[1])))
        f.filter((self.prop('URL', 'file://' + path), self.prop('MediaType', 'image/png'),
                  self.prop('FilterData', size)))


def fill_sheet(sheet, names, data):
    for r, c in enumerate(names):
        sheet.getCellByPosition(0, r + 1).String = c
    for k, values in enumerate(data):
        sheet.getCellByPosition(k + 1, 0).String = SERIES_NAMES[k]
        for r, v in enumerate(values):
            sheet.getCellByPosition(k + 1, r + 1).Value = float(v)


def set_axis(axis, limits):
    axis.AutoMin = axis.AutoMax = axis.AutoStepMain = False
    axis.Min, axis.Max, axis.StepMain = (float(v) for v in limits)


def make_chart(office, chart, data):
    """The chart in a new sheet: its doc, the shape to export, the series colours and the
    bars' gap width (% of a bar)."""
    from com.sun.star.awt import Rectangle
    doc = office.desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0,
                                              (office.prop('Hidden', True),))
    sheet = doc.Sheets.getByIndex(0)
    names = CATEGORY_SETS[chart['categories']]
    fill_sheet(sheet, names, data)
    end = 'ABC'[len(data)] + str(len(names) + 1)
    area = sheet.getCellRangeByName('A1:' + end).RangeAddress
    sheet.Charts.addNewByName('chart', Rectangle(0, 0, *SHAPE), (area,), True, True)
    emb = sheet.Charts.getByName('chart').EmbeddedObject
    if chart['kind'] == 'line':
        emb.Diagram = emb.createInstance('com.sun.star.chart.LineDiagram')
        # ChartSymbolType NONE: lines only, the office's default line chart.
        emb.Diagram.SymbolType = -3
    if chart['kind'] == 'hbars':
        emb.Diagram.Vertical = True
    emb.HasLegend = True
    diagram = emb.Diagram
    set_axis(diagram.YAxis, chart['y'])
    diagram.setDiagramPositionExcludingAxes(Rectangle(*WALL))
    colors = [diagram.getDataRowProperties(k).getPropertyValue('Color') for k in range(len(data))]
    chart_type = emb.getFirstDiagram().getCoordinateSystems()[0].getChartTypes()[0]
    bars = chart['kind'] in ('bars', 'hbars')
    gap = chart_type.getPropertyValue('GapwidthSequence')[0] if bars else None
    return doc, sheet.DrawPage.getByIndex(0), ['#%06x' % (c & 0xffffff) for c in colors], gap


class Frame:
    """Pixel-index coordinates of the wall, and of a category position t and a value v.
    Bars: slot i is [i, i + 1] along x, or along y from the bottom for horizontal bars.
    Lines: category i is on the i-th of n tick marks, the first and last on the wall's ends
    (t = i, spanning n - 1)."""

    def __init__(self, chart):
        sx, sy = PIXELS[0] / SHAPE[0], PIXELS[1] / SHAPE[1]
        self.left, self.top = WALL[0] * sx - 0.5, WALL[1] * sy - 0.5
        self.right, self.bottom = (WALL[0] + WALL[2]) * sx - 0.5, (WALL[1] + WALL[3]) * sy - 0.5
        count = len(CATEGORY_SETS[chart['categories']])
        self.on_ticks = chart['kind'] == 'line'
        self.slots = count - 1 if self.on_ticks else count
        self.values = chart['y'][:2]
        self.horizontal = chart['kind'] == 'hbars'

    def slot(self, t):
        if self.horizontal:
            return self.bottom - t / self.slots * (self.bottom - self.top)
        return self.left + t / self.slots * (self.right - self.left)

    def value(self, v):
        lo, hi = self.values
        if self.horizontal:
            return self.left + (v - lo) / (hi - lo) * (self.right - self.left)
        return self.bottom - (v - lo) / (hi - lo) * (self.bottom - self.top)

    def pixel(self, x, y):
        """x, y as the truth holds them: (slot t, value), or (value, slot t) for hbars."""
        return (self.value(x), self.slot(y)) if self.horizontal else (self.slot(x), self.value(y))


def truth_points(chart, data, gap):
    """Per series its points: the slot's centre, shifted for bars that share the slot with
    one gap of gap % of a bar, centred."""
    count = len(data)
    width = 1 / (count + gap / 100) if gap is not None else 0
    out = []
    for k, values in enumerate(data):
        shift = (k - (count - 1) / 2) * width + (0 if gap is None else 0.5)
        points = [(i + shift, float(v)) for i, v in enumerate(values)]
        out.append([(v, t) for t, v in points] if chart['kind'] == 'hbars' else points)
    return out


def colour_mask(image, color):
    a = np.asarray(image.convert('RGB'), dtype=int)
    rgb = np.array([int(color[i:i + 2], 16) for i in (1, 3, 5)])
    return np.abs(a - rgb).sum(axis=2) < 40


def measured(mask, kind, px, py):
    """Where the image shows the point at (px, py): a bar's run across and its end, a
    line's run in the vertex's column."""
    h, w = mask.shape
    x, y = int(round(px)), int(round(py))
    if kind == 'bars':
        run = np.nonzero(mask[min(h - 1, y + 4)])[0]
        run = run[np.abs(run - px) < 12]
        rows = np.nonzero(mask[:, x])[0]
        return None if not len(run) or not len(rows) else ((run.min() + run.max()) / 2 - px, rows.min() - 0.5 - py)
    if kind == 'hbars':
        run = np.nonzero(mask[:, max(0, x - 4)])[0]
        run = run[np.abs(run - py) < 12]
        cols = np.nonzero(mask[y])[0]
        return None if not len(run) or not len(cols) else (cols.max() + 0.5 - px, (run.min() + run.max()) / 2 - py)
    run = np.nonzero(mask[:, x])[0]
    run = run[np.abs(run - py) < 6]
    return None if not len(run) else (0.0, (run.min() + run.max()) / 2 - py)


def axis_record(chart, name, frame):
    category_axis = 'y' if chart['kind'] == 'hbars' else 'x'
    if name == category_axis:
        names = CATEGORY_SETS[chart['categories']]
        ends = [frame.slot(0), frame.slot(frame.slots)]
        first = 0 if frame.on_ticks else 0.5
        return {'scale': 'category', 'side': 'left' if name == 'y' else 'bottom', 'inverted': False,
                'dataRange': [0, frame.slots], 'pixelRange': [truth.rounded(p) for p in ends],
                'transform': {'t': 'index', 'offset': truth.rounded(frame.slot(first), 6),
                              'slope': truth.rounded(frame.slot(first + 1) - frame.slot(first), 6)},
                'tickMarks': True, 'gridlines': False,
                'ticks': [{'value': None, 'pixel': truth.rounded(frame.slot(i + first)), 'text': t, 'box': None}
                          for i, t in enumerate(names)]}
    lo, hi, step = chart['y']
    values = [lo + k * step for k in range(int(round((hi - lo) / step)) + 1)]
    ends = [frame.value(lo), frame.value(hi)]
    return {'scale': 'linear', 'side': 'bottom' if name == 'x' else 'left', 'inverted': False,
            'dataRange': [lo, hi], 'pixelRange': [truth.rounded(p) for p in ends],
            'transform': truth.axis_transform('linear', ends, [lo, hi]), 'tickMarks': True, 'gridlines': True,
            'ticks': [{'value': v, 'pixel': truth.rounded(frame.value(v)), 'text': '%g' % v, 'box': None}
                      for v in values]}


def render(recipe, out_dir):
    import zlib
    rng = np.random.RandomState(zlib.crc32(recipe['name'].encode()) & 0x7fffffff)
    data = data_of(recipe, rng)
    path = os.path.join(out_dir, recipe['name'] + '.png')
    with Office() as office:
        doc, shape, colors, gap = make_chart(office, recipe, data)
        office.export(shape, path)
        doc.close(True)
    frame = Frame(recipe)
    series = []
    for k, (color, pts) in enumerate(zip(colors, truth_points(recipe, data, gap))):
        line = pts if recipe['kind'] == 'line' else None
        series.append(truth.series_record(recipe['kind'], color, pts, frame.pixel, line=line,
                                          label=SERIES_NAMES[k]))
    record = {
        'image': recipe['name'] + '.png', 'generator': office_version(), 'description': recipe['description'],
        'format': 'png', 'jpegQuality': None, 'width': PIXELS[0], 'height': PIXELS[1], 'dpi': None,
        'font': {'family': 'Liberation Sans', 'size': 10.0}, 'background': '#d9d9d9',
        'plotArea': truth.box(frame.left, frame.top, frame.right, frame.bottom),
        'gridlines': None,
        'legend': {'box': None, 'entries': [{'label': SERIES_NAMES[k], 'color': c} for k, c in enumerate(colors)]},
        'axes': {n: axis_record(recipe, n, frame) for n in ('x', 'y')},
        'series': series,
    }
    residuals = []
    image = Image.open(path)
    for s in series:
        mask = colour_mask(image, s['color'])
        residuals += [measured(mask, s['kind'], p['px'], p['py']) for p in s['points']]
    record['truthCheck'] = truth.check_summary(residuals, 'each point measured on the image in its colour')
    return record


def office_version():
    out = subprocess.run(['soffice', '--version'], capture_output=True, text=True, check=False)
    return out.stdout.strip().split(' (')[0] or 'LibreOffice'
