// Files in and out: what the page opens (by the file picker, a drop on the chart or a
// paste), and what it writes (the points as CSV or JSON, the table on the clipboard,
// the project). Each kind of file it opens is one row of `openers`.
import { download } from './export.js';
import { DocumentPicker } from './document-picker.js';

const $ = (selector) => document.querySelector(selector);

// The figure picker of each page's app, made when it first opens a PDF.
const pickers = new WeakMap();

function pickerOf(app) {
  if (!pickers.has(app)) pickers.set(app, new DocumentPicker(app));
  return pickers.get(app);
}

const openers = [
  {
    accepts: (file) => file.type === 'application/pdf' || /\.pdf$/i.test(file.name),
    open: (app, file) => pickerOf(app).open(file),
  },
  {
    accepts: (file) => file.name.endsWith('.json') || file.type === 'application/json',
    open: async (app, file) => app.loadProject(await file.text(), file.name),
  },
  { accepts: () => true, open: (app, file, name) => app.openImage(file, name ?? file.name) },
];

export function openFile(app, file, name) {
  return openers.find((opener) => opener.accepts(file)).open(app, file, name);
}

export function bindFiles(app) {
  for (const id of ['#open-file', '#load-project']) {
    $(id).addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) openFile(app, file);
    });
  }
  const viewport = $('#viewport');
  viewport.addEventListener('dragover', (event) => {
    event.preventDefault();
    viewport.classList.add('dragging');
  });
  viewport.addEventListener('dragleave', () => viewport.classList.remove('dragging'));
  viewport.addEventListener('drop', (event) => {
    event.preventDefault();
    viewport.classList.remove('dragging');
    const file = event.dataTransfer.files[0];
    if (file) openFile(app, file);
  });
  document.addEventListener('paste', (event) => {
    const item = [...event.clipboardData.items].find((entry) => entry.type.startsWith('image/'));
    if (!item) return;
    event.preventDefault();
    openFile(app, item.getAsFile(), `pasted.${item.type.split('/')[1]}`);
  });
}

function stem(app) {
  return (app.session?.image.name ?? 'chart').replace(/\.[^.]*$/, '');
}

// all: every series of the figure (a series column), else the series on screen.
export function exportPoints(app, format, all = false) {
  const text = app.pointsText(format, all);
  const name = `${stem(app)}${all ? '' : `-${app.store.document.current + 1}`}.${format}`;
  download(text, name, format === 'csv' ? 'text/csv' : 'application/json');
}

export async function copyTable(app) {
  try {
    const text = app.pointsText('tsv');
    await navigator.clipboard.writeText(text);
    app.status(`copied ${text.trim().split('\n').length - 1} rows (tab-separated)`);
  } catch (error) {
    app.status(`cannot copy: ${error.message}`, true);
  }
}

export function saveProject(app) {
  download(app.projectText(), `${stem(app)}.plotsift.json`, 'application/json');
}
