// The side panel and the toolbar: each control shows the document and turns a change
// into one committed step. A series setting left empty is chosen by the analysis (shown
// as the field's placeholder), as the command does without the flag.
import { numberText } from './shared/points-text.js';
import { exportPoints, copyTable, saveProject } from './files.js';
import { parseAtX } from './shared/values-at-x.js';
import { affineMiss } from './shared/affine-calibration.js';

const $ = (selector) => document.querySelector(selector);

function pointsMiss({ points, offsets }) {
  const miss = affineMiss(
    points.map((p) => [p.px, p.py]),
    offsets,
  );
  return miss.beyond
    ? `, but they fit no one map: up to ${miss.worst.toFixed(1)} px off; check their places and values`
    : `, within ${miss.worst.toFixed(1)} px`;
}

export class Panel {
  constructor(app) {
    this.app = app;
    this.fillModes(app.modes);
    this.bindSeries();
    this.bindAxes();
    this.bindToolbar();
  }

  fillModes(modes) {
    const select = $('#mode');
    for (const facts of modes) {
      const option = document.createElement('option');
      option.value = facts.name;
      option.textContent = `${facts.name} (${facts.kind.replace('_', ' ')})`;
      select.append(option);
    }
  }

  setSeries(what, change, key = null) {
    this.app.changeSeries(what, change, key);
  }

  bindSeries() {
    const app = this.app;
    $('#series-list').addEventListener('click', (event) => {
      const button = event.target.closest('button[data-series]');
      if (button) app.selectSeries(Number(button.dataset.series));
    });
    $('#add-series').addEventListener('click', () => app.addSeries(app.series.color));
    $('#series-name').addEventListener('change', (event) => {
      const name = event.target.value.trim();
      if (name) app.renameSeries(name);
    });
    $('#color').addEventListener('input', (event) =>
      this.setSeries('colour', (series) => (series.color = event.target.value), 'color'),
    );
    for (const id of ['#tolerance', '#tolerance-number']) {
      $(id).addEventListener('input', (event) => {
        const value = Number(event.target.value);
        if (event.target.value !== '' && value >= 0)
          this.setSeries('tolerance', (series) => (series.tolerance = value), 'tolerance');
      });
    }
    $('#auto-selection').addEventListener('change', (event) => {
      const explicit = Number($('#tolerance-number').value) || 0;
      this.setSeries('selection', (s) => (s.tolerance = event.target.checked ? null : explicit));
    });
    $('#mode').addEventListener('change', (event) =>
      this.setSeries('mode', (series) => (series.mode = event.target.value || null)),
    );
    $('#sort').addEventListener('change', (event) =>
      this.setSeries('order', (series) => (series.sort = event.target.value || null)),
    );
    const valid = { size: (v) => v > 0, fraction: (v) => v >= 0 && v <= 1 };
    for (const name of ['size', 'fraction']) {
      $(`#${name}`).addEventListener('input', (event) => {
        const text = event.target.value;
        const value = Number(text);
        if (text === '' || valid[name](value))
          this.setSeries(name, (series) => (series[name] = text === '' ? null : value), name);
      });
    }
    $('#show-mask').addEventListener('change', () => app.redraw());
    // A text that is no list of x says so at once, before an export uses the points.
    $('#at-x').addEventListener('input', (event) => {
      const text = event.target.value.trim();
      const bad = text !== '' && !parseAtX(text);
      event.target.setCustomValidity(bad ? 'start:stop:step (step > 0) or x1,x2,...' : '');
      this.status(bad ? `at x: "${text}" is neither start:stop:step nor a list of x` : '', bad);
    });
  }

  bindAxes() {
    const app = this.app;
    for (const axis of ['x', 'y']) {
      for (const index of [0, 1]) {
        const field = $(`#${axis}${index}-value`);
        field.addEventListener('input', (event) => {
          const value = event.target.value === '' ? NaN : Number(event.target.value);
          const name = `${axis.toUpperCase()}${index + 1}`;
          app.changeAxes(
            `value of ${name}`,
            (axes) => {
              axes[axis][index] = { at: axes[axis][index]?.at ?? null, value };
              axes.auto[axis] = null;
            },
            `value-${axis}${index}`,
          );
        });
        // Enter takes the value and hands the focus back to the chart for the next mark.
        field.addEventListener('keydown', (event) => {
          if (event.key === 'Enter') $('#view').focus();
        });
      }
      $(`#log-${axis}`).addEventListener('change', (event) =>
        app.changeAxes(`log ${axis}`, (axes) => {
          axes[`log${axis.toUpperCase()}`] = event.target.checked;
        }),
      );
    }
    this.bindPoints();
    document.querySelectorAll('[data-place]').forEach((button) =>
      button.addEventListener('click', () => {
        app.setTool(`place:${button.dataset.place}`);
        $('#view').focus();
      }),
    );
  }

  // The points of known value: x then y typed for each; Enter in x goes on to y (its
  // value selected, so typing replaces it), Enter in y back to the chart for the next point.
  bindPoints() {
    const app = this.app;
    $('#by-points').addEventListener('change', (event) =>
      app.changeAxes(event.target.checked ? 'calibrate by points' : 'calibrate by axes', (axes) => {
        axes.byPoints = event.target.checked;
      }),
    );
    for (const index of [0, 1, 2, 3]) {
      ['x', 'y'].forEach((name, k) => {
        const field = $(`#p${index}-${name}`);
        field.addEventListener('input', (event) => {
          const value = event.target.value === '' ? NaN : Number(event.target.value);
          app.changeAxes(
            `${name} of P${index + 1}`,
            (axes) => {
              const point = axes.points[index] ?? { at: null, value: [NaN, NaN] };
              point.value[k] = value;
              axes.points[index] = point;
              axes.auto = { x: null, y: null };
            },
            `value-p${index}${name}`,
          );
        });
        field.addEventListener('keydown', (event) => {
          if (event.key !== 'Enter') return;
          if (name === 'x') {
            $(`#p${index}-y`).focus();
            $(`#p${index}-y`).select();
          } else $('#view').focus();
        });
      });
    }
  }

  bindToolbar() {
    const app = this.app;
    document
      .querySelectorAll('[data-tool]')
      .forEach((button) =>
        button.addEventListener('click', () => app.setTool(button.dataset.tool)),
      );
    const actions = {
      '#undo': () => app.undo(),
      '#redo': () => app.redo(),
      '#zoom-fit': () => {
        app.view.fit();
        app.redraw();
      },
      '#export-csv': () => exportPoints(app, 'csv'),
      '#export-csv-all': () => exportPoints(app, 'csv', true),
      '#export-json': () => exportPoints(app, 'json'),
      '#export-json-all': () => exportPoints(app, 'json', true),
      '#copy-table': () => copyTable(app),
      '#save-project': () => saveProject(app),
      '#show-help': () => $('#help').showModal(),
      '#close-help': () => $('#help').close(),
      '#clear-regions': () => app.clearRegions(),
    };
    for (const [id, action] of Object.entries(actions)) $(id).addEventListener('click', action);
    $('#points-table tbody').addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (!row) return;
      const index = Number(row.dataset.index);
      if (event.target.closest('button')) app.deletePoint(index);
      else app.store.set({ selected: index });
    });
  }

  showSwatches(colors) {
    const list = $('#swatches');
    list.replaceChildren();
    // The most frequent colour is the background.
    for (const { color, pixels } of colors.slice(1, 11)) {
      const button = this.swatch(color, `${color}: ${pixels} pixels`);
      button.append(color);
      button.addEventListener('click', () =>
        this.setSeries('colour', (series) => (series.color = color)),
      );
      list.append(button);
    }
  }

  swatch(color, title) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'swatch';
    button.dataset.color = color;
    button.title = title;
    button.style.setProperty('--swatch', color);
    button.append(document.createElement('i'));
    return button;
  }

  // One button per series: its colour, name, kind and number of points.
  showSeriesList(doc) {
    const list = $('#series-list');
    const buttons = doc.series.map((series, i) => {
      const button = this.swatch(series.color, `${series.name}: ${series.color}`);
      button.dataset.series = i;
      button.setAttribute('aria-pressed', String(i === doc.current));
      const count = this.app.points(i)?.length;
      const kind = series.kind ? `, ${series.kind}` : '';
      const edited = series.points ? ', edited' : '';
      button.append(`${series.name}${kind} (${count ?? '…'}${edited})`);
      return button;
    });
    list.replaceChildren(...buttons);
  }

  setInput(selector, value) {
    const input = $(selector);
    if (input.type === 'checkbox') input.checked = value;
    else if (document.activeElement !== input && input.value !== String(value)) input.value = value;
  }

  update(doc) {
    const { axes } = doc;
    const series = doc.series[doc.current];
    const chosen = this.app.traceOf()?.settings ?? {};
    this.showSeriesList(doc);
    this.setInput('#series-name', series.name);
    this.setInput('#color', series.color);
    $('#color-text').textContent = series.color;
    const automatic = series.tolerance === null;
    this.setInput('#auto-selection', automatic);
    for (const id of ['#tolerance', '#tolerance-number']) {
      $(id).disabled = automatic;
      this.setInput(id, series.tolerance ?? 0);
    }
    this.setInput('#mode', series.mode ?? '');
    $('#mode option[value=""]').textContent = `automatic${chosen.mode ? `: ${chosen.mode}` : ''}`;
    this.setInput('#sort', series.sort ?? '');
    for (const name of ['size', 'fraction']) {
      this.setInput(`#${name}`, series[name] ?? '');
      $(`#${name}`).placeholder = chosen[name] ?? 'auto';
    }
    $('#series-note').textContent = chosen.reasons
      ? `Chosen for ${series.color}: ${chosen.reasons.join('; ')}.`
      : '';
    this.setInput('#log-x', axes.logX);
    this.setInput('#log-y', axes.logY);
    document.querySelectorAll('#swatches .swatch').forEach((button) => {
      button.setAttribute('aria-pressed', String(button.dataset.color === series.color));
    });
    this.showAxes(axes);
    this.showTool(this.app.store.tool?.id);
    $('#region-note').textContent =
      `${series.region ? `Region ${series.region.join(', ')}` : 'Whole image'}` +
      `${series.exclude.length ? `, ${series.exclude.length} excluded rectangle(s)` : ''}.`;
    $('#undo').disabled = !this.app.store.history.canUndo;
    $('#redo').disabled = !this.app.store.history.canRedo;
    this.showTable();
  }

  showTool(id) {
    document.querySelectorAll('[data-tool]').forEach((button) => {
      button.setAttribute('aria-pressed', String(button.dataset.tool === id));
    });
    document.querySelectorAll('[data-place]').forEach((button) => {
      button.setAttribute('aria-pressed', String(`place:${button.dataset.place}` === id));
    });
  }

  showAxes(axes) {
    $('#by-points').checked = axes.byPoints;
    $('#axis-marks').hidden = axes.byPoints;
    $('#calibration-points').hidden = !axes.byPoints;
    if (axes.byPoints) return this.showPoints(axes);
    for (const axis of ['x', 'y']) {
      axes[axis].forEach((mark, index) => {
        const row = $(`tr[data-axis="${axis}"][data-index="${index}"]`);
        row.querySelector('.at').textContent = mark?.at
          ? `at ${mark.at.map((v) => Number(v.toFixed(1))).join(', ')}`
          : 'not placed';
        this.setInput(`#${axis}${index}-value`, Number.isFinite(mark?.value) ? mark.value : '');
      });
    }
    const calibrated = this.app.map.calibrated;
    const auto = ['x', 'y'].filter((axis) => axes.auto[axis]);
    const read = auto.map((axis) => `${axis}: ${axes.auto[axis]}`).join('; ');
    $('#axes-note').textContent =
      calibrated.x && calibrated.y
        ? `Both axes calibrated${read ? ` (read from the image: ${read}; click to correct)` : ''}.`
        : `Place two points on each axis and type their values${calibrated.x ? ' (x done)' : calibrated.y ? ' (y done)' : ''}.`;
  }

  showPoints(axes) {
    axes.points.forEach((point, index) => {
      const row = $(`tr[data-point="${index}"]`);
      row.querySelector('.at').textContent = point?.at
        ? `at ${point.at.map((v) => Number(v.toFixed(1))).join(', ')}`
        : 'not placed';
      ['x', 'y'].forEach((name, k) => {
        const value = point?.value[k];
        this.setInput(`#p${index}-${name}`, Number.isFinite(value) ? value : '');
      });
    });
    const { fit } = this.app.map;
    const read = axes.auto.x ? ` (read from the image: x: ${axes.auto.x}; y: ${axes.auto.y})` : '';
    $('#axes-note').textContent = fit
      ? `Both axes calibrated by ${fit.points.length} points${pointsMiss(fit)}${read}.`
      : 'Place three or four points whose x and y you know (corners of the plot area, gridline crossings) and type both values of each.';
  }

  showTable() {
    const rows = this.app.rows();
    const selected = this.app.store.selected;
    $('#point-count').textContent = `(${rows.length})`;
    const labelled = rows.some((row) => row.length > 2);
    $('#points-table').classList.toggle('labelled', labelled);
    const body = document.createDocumentFragment();
    rows.forEach(([x, y, label], i) => {
      const tr = document.createElement('tr');
      tr.dataset.index = i;
      if (i === selected) tr.className = 'selected';
      for (const text of [i + 1, numberText(x), numberText(y), label ?? '']) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.append(td);
      }
      const td = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = '×';
      button.setAttribute('aria-label', `delete point ${i + 1}`);
      td.append(button);
      tr.append(td);
      body.append(tr);
    });
    $('#points-table tbody').replaceChildren(body);
    $('#points-table tr.selected')?.scrollIntoView({ block: 'nearest' });
  }

  // The figures of the last trace, or why it found nothing.
  showTiming({ ms, server, selected, points }, why) {
    const status = $('#status');
    status.classList.toggle('error', why !== null);
    status.textContent =
      why ??
      `${selected} pixels selected, ${points} points; shown ${Math.round(ms)} ms after the change ` +
        `(trace ${server.toFixed(1)} ms, preview ${this.app.maskMs.toFixed(1)} ms)`;
    status.dataset.ms = ms.toFixed(1);
    status.dataset.points = points;
  }

  status(text, error = false) {
    const status = $('#status');
    status.textContent = text;
    status.classList.toggle('error', error);
  }
}
