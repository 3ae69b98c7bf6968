// A PDF paper on the page: the server lists its figures and the person picks one. A
// vector figure is read on the server from its drawing, exactly: the figure is shown as
// the paper draws it with those points marked over it (or, should the drawing fail,
// plotted from the points alone), listed, and exported as the CSV the command prints.
// A raster figure is the embedded image, opened as any image in the page's pipeline.
import * as api from './api.js';
import { download } from './export.js';
import { figureDrawing } from './figure-drawing.js';

const $ = (selector) => document.querySelector(selector);

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  node.append(...children);
  return node;
}

const svgNs = 'http://www.w3.org/2000/svg';

function svgElement(tag, attributes) {
  const node = document.createElementNS(svgNs, tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  return node;
}

function figureName(f) {
  const what =
    f.kind === 'vector'
      ? f.exact
        ? `vector, exact${f.panels > 1 ? `, ${f.panels} panels` : ''}`
        : `vector, not readable: ${f.reason}`
      : `raster ${f.image.width} × ${f.image.height}${f.scanned ? ', scanned page' : ''}`;
  return `page ${f.page}, figure ${f.figure}${f.label ? ` (${f.label})` : ''}: ${what}`;
}

// The series of one panel drawn in a box of width × height, each in its colour, with
// the ranges of x and y at the box's corners.
function plotOf(series, panel, width = 560, height = 260, margin = 28) {
  const svg = svgElement('svg', {
    class: 'figure-plot',
    viewBox: `0 0 ${width} ${height}`,
    role: 'img',
    'aria-label': `panel ${panel}: the series plotted from the points read from the drawing`,
  });
  const xs = series.flatMap((s) => s.x).filter(Number.isFinite);
  const ys = series.flatMap((s) => s.y).filter(Number.isFinite);
  if (!xs.length) return svg;
  const span = (values) => [Math.min(...values), Math.max(...values)];
  const [x0, x1] = span(xs);
  const [y0, y1] = span(ys);
  const sx = (x) => margin + ((x - x0) / (x1 - x0 || 1)) * (width - 2 * margin);
  const sy = (y) => height - margin - ((y - y0) / (y1 - y0 || 1)) * (height - 2 * margin);
  svg.append(svgElement('rect', { x: 0, y: 0, width, height, fill: 'white', stroke: '#999' }));
  const label = (text, x, y, anchor) => {
    const node = svgElement('text', { x, y, 'text-anchor': anchor, 'font-size': 11 });
    node.textContent = String(Number(text.toPrecision(6)));
    svg.append(node);
  };
  label(x0, margin, height - 8, 'start');
  label(x1, width - margin, height - 8, 'end');
  label(y0, 4, height - margin, 'start');
  label(y1, 4, margin - 8, 'start');
  for (const s of series) {
    const color = s.color ?? 'black';
    const at = s.x.map((x, i) => [sx(x), sy(s.y[i])]).filter((p) => p.every(Number.isFinite));
    if (s.kind === 'line') {
      const points = at.map((p) => p.join(',')).join(' ');
      svg.append(svgElement('polyline', { points, fill: 'none', stroke: color }));
    }
    for (const [cx, cy] of at) svg.append(svgElement('circle', { cx, cy, r: 3, fill: color }));
  }
  return svg;
}

// One plot a panel: panels of a figure have axes of their own.
function plotsOf(series) {
  const panels = [...new Set(series.map((s) => s.panel))].sort((a, b) => a - b);
  return panels.map((panel) =>
    plotOf(
      series.filter((s) => s.panel === panel),
      panel,
    ),
  );
}

// The points as the command prints them (its tab-separated rows), one table row each.
function pointsTable(tsv) {
  const [header, ...lines] = tsv.trimEnd().split('\n');
  const row = (cells, tag) =>
    element(
      'tr',
      {},
      ...cells.map((cell) => element(tag, tag === 'th' ? { scope: 'col' } : {}, cell)),
    );
  return element(
    'table',
    { id: 'figure-points' },
    element('thead', {}, row(header.split('\t'), 'th')),
    element('tbody', {}, ...lines.map((line) => row(line.split('\t'), 'td'))),
  );
}

export class DocumentPicker {
  constructor(app) {
    this.app = app;
    this.dialog = $('#document-picker');
    this.listing = null;
    this.bytes = null;
  }

  // file: a PDF's bytes as the person chose or dropped it.
  async open(file) {
    this.app.status(`opening ${file.name}…`);
    try {
      this.bytes = await file.arrayBuffer();
      this.listing = await api.sendDocument(file, file.name);
    } catch (error) {
      this.app.status(error.message, true);
      return;
    }
    const count = this.listing.figures.length;
    this.app.status(
      `${file.name}: ${this.listing.pageCount} pages, ${count} figure${count === 1 ? '' : 's'}`,
    );
    this.showList();
    if (!this.dialog.open) this.dialog.showModal();
  }

  showList() {
    const { name, figures } = this.listing;
    const items = figures.map((f) => {
      const button = element('button', { type: 'button', class: 'figure-choice' }, figureName(f));
      button.disabled = f.kind === 'vector' && !f.exact;
      button.addEventListener('click', () => this.pick(f));
      const caption = f.caption ? element('p', { class: 'note' }, f.caption) : '';
      return element('li', {}, button, caption);
    });
    const empty = element('p', {}, 'No figure with axes read from its text, nor an image.');
    this.dialog.replaceChildren(
      element('h2', { id: 'document-title' }, `Figures of ${name}`),
      figures.length ? element('ol', { id: 'document-figures' }, ...items) : empty,
      this.closeButton(),
    );
  }

  closeButton() {
    const button = element('button', { type: 'button', id: 'close-document' }, 'Close');
    button.addEventListener('click', () => this.dialog.close());
    return button;
  }

  async pick(f) {
    this.app.status(`reading page ${f.page}, figure ${f.figure}…`);
    let read;
    try {
      read = await api.documentFigure(this.listing.id, f.page, f.figure);
    } catch (error) {
      this.app.status(error.message, true);
      return;
    }
    if (read.kind === 'raster') {
      this.dialog.close();
      const stem = this.listing.name.replace(/\.[^.]*$/, '');
      const name = `${stem}-page${read.page}-figure${read.figure}.png`;
      this.app.openImage(null, name, Promise.resolve(read.image));
      return;
    }
    this.showVector(read);
  }

  // The figure as drawn with its points over it, in place of a note while pdf.js draws it.
  drawingOf(read) {
    const place = element('p', { class: 'note', id: 'figure-drawing-note' }, 'Drawing the figure…');
    figureDrawing(this.bytes, read.page, read.box, read.series).then(
      (drawn) => {
        const what = 'the figure as the paper draws it, each point read from its drawing circled';
        place.replaceWith(element('p', { class: 'note' }, `${what}:`), drawn);
      },
      (error) =>
        place.replaceWith(
          element(
            'p',
            { class: 'note warning' },
            `the figure could not be drawn (${error.message}); its points plotted:`,
          ),
          ...plotsOf(read.series),
        ),
    );
    return place;
  }

  showVector(read) {
    const back = element('button', { type: 'button', id: 'back-to-figures' }, 'All figures');
    back.addEventListener('click', () => this.showList());
    const exportCsv = element('button', { type: 'button', id: 'figure-csv' }, 'Export CSV');
    const stem = this.listing.name.replace(/\.[^.]*$/, '');
    exportCsv.addEventListener('click', () =>
      download(read.csv, `${stem}-page${read.page}-figure${read.figure}.csv`, 'text/csv'),
    );
    const count = read.series.reduce((n, s) => n + s.x.length, 0);
    const title = `Page ${read.page}, figure ${read.figure}${read.label ? ` (${read.label})` : ''}`;
    this.dialog.replaceChildren(
      element(
        'h2',
        { id: 'document-title' },
        title,
        ' ',
        element('span', { class: 'exact', id: 'figure-exact' }, 'exact'),
      ),
      element(
        'p',
        { class: 'note' },
        `${read.series.length} series, ${count} points read from the figure's drawing ` +
          '(no pixels traced).',
      ),
      ...read.calibration.map((line) => element('p', { class: 'note' }, line)),
      ...read.warnings.map((line) => element('p', { class: 'note warning' }, line)),
      this.drawingOf(read),
      element('div', { class: 'table-wrap' }, pointsTable(read.tsv)),
      element('div', { class: 'row' }, exportCsv, back, this.closeButton()),
    );
    this.app.status(`page ${read.page}, figure ${read.figure}: ${count} points, exact`);
  }
}
