// The side panel and the toolbar: each control shows the current state and turns a
// change into one committed step.
const $ = (selector) => document.querySelector(selector);

function formatValue(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(12))) : String(value);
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

  setSeries(change, key = null) {
    this.app.seriesTouched = true;
    this.app.commit((state) => change(state.series), { key, retrace: true });
  }

  bindSeries() {
    const app = this.app;
    $('#color').addEventListener('input', (event) =>
      this.setSeries((series) => (series.color = event.target.value), 'color'),
    );
    for (const id of ['#tolerance', '#tolerance-number']) {
      $(id).addEventListener('input', (event) => {
        const value = Number(event.target.value);
        if (Number.isFinite(value) && value >= 0)
          this.setSeries((series) => (series.tolerance = value), 'tolerance');
      });
    }
    $('#auto-selection').addEventListener('change', (event) => {
      const explicit = Number($('#tolerance-number').value) || 0;
      this.setSeries((series) => (series.tolerance = event.target.checked ? null : explicit));
    });
    $('#mode').addEventListener('change', (event) => {
      const facts = app.modes.find((one) => one.name === event.target.value);
      this.setSeries((series) => {
        series.mode = facts.name;
        series.sort = facts.sort;
      });
    });
    $('#sort').addEventListener('change', (event) =>
      this.setSeries((series) => (series.sort = event.target.value)),
    );
    const valid = { size: (v) => v > 0, fraction: (v) => v >= 0 && v <= 1 };
    for (const name of ['size', 'fraction']) {
      $(`#${name}`).addEventListener('input', (event) => {
        const value = Number(event.target.value);
        if (event.target.value !== '' && valid[name](value))
          this.setSeries((series) => (series[name] = value), name);
      });
    }
    $('#show-mask').addEventListener('change', () => app.redraw());
  }

  bindAxes() {
    const app = this.app;
    for (const axis of ['x', 'y']) {
      for (const index of [0, 1]) {
        $(`#${axis}${index}-value`).addEventListener('input', (event) => {
          const value = event.target.value === '' ? NaN : Number(event.target.value);
          app.changeAxes((axes) => {
            axes[axis][index] = { at: axes[axis][index]?.at ?? null, value };
          }, `value-${axis}${index}`);
        });
        // Enter takes the value and hands the focus back to the chart for the next mark.
        $(`#${axis}${index}-value`).addEventListener('keydown', (event) => {
          if (event.key === 'Enter') $('#view').focus();
        });
      }
      $(`#log-${axis}`).addEventListener('change', (event) =>
        app.changeAxes((axes) => (axes[`log${axis.toUpperCase()}`] = event.target.checked)),
      );
    }
    document.querySelectorAll('[data-place]').forEach((button) =>
      button.addEventListener('click', () => {
        app.setTool(`place:${button.dataset.place}`);
        $('#view').focus();
      }),
    );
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
      '#export-csv': () => app.exportCsv(),
      '#export-json': () => app.exportJson(),
      '#copy-table': () => app.copyTable(),
      '#save-project': () => app.saveProject(),
      '#show-help': () => $('#help').showModal(),
      '#close-help': () => $('#help').close(),
      '#clear-regions': () =>
        app.commit(
          (state) => {
            state.region = null;
            state.exclude = [];
          },
          { retrace: true },
        ),
    };
    for (const [id, action] of Object.entries(actions)) $(id).addEventListener('click', action);
    $('#points-table tbody').addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (!row) return;
      const index = Number(row.dataset.index);
      if (event.target.closest('button')) app.deletePoint(index);
      else {
        app.selected = index;
        app.render();
      }
    });
  }

  showTool(tool) {
    document.querySelectorAll('[data-tool]').forEach((button) => {
      button.setAttribute('aria-pressed', String(button.dataset.tool === tool));
    });
    document.querySelectorAll('[data-place]').forEach((button) => {
      button.setAttribute('aria-pressed', String(`place:${button.dataset.place}` === tool));
    });
    const hints = {
      pick: 'Click the series to take its colour.',
      include: 'Drag a rectangle: only its pixels are traced.',
      exclude: 'Drag a rectangle whose pixels are left out.',
      add: 'Click to add a point.',
    };
    const place = tool.startsWith('place:')
      ? `Click the ${tool.slice(6, 7).toUpperCase()}${Number(tool[7]) + 1} point on the axis.`
      : null;
    if (hints[tool] || place) this.status(hints[tool] ?? place);
  }

  showSwatches(colors) {
    const list = $('#swatches');
    list.replaceChildren();
    // The most frequent colour is the background.
    for (const { color, pixels } of colors.slice(1, 11)) {
      const button = this.swatch(color, `${color}: ${pixels} pixels`);
      button.addEventListener('click', () => this.setSeries((series) => (series.color = color)));
      list.append(button);
    }
  }

  // The series of the analysis: a swatch each, with the kind of chart found for it.
  showSeries(series) {
    const list = $('#swatches');
    list.replaceChildren();
    for (const found of series) {
      const button = this.swatch(
        found.color,
        `${found.color}: ${found.suggested.kind}, ${found.pixels} pixels`,
      );
      button.append(` ${found.suggested.kind}`);
      button.addEventListener('click', () => {
        this.app.seriesTouched = true;
        this.app.takeSeries(found);
      });
      list.append(button);
    }
  }

  clearImageNotes() {
    $('#series-note').textContent = '';
    $('#cursor-readout').textContent = '';
  }

  showReasons(found) {
    $('#series-note').textContent =
      `Chosen for ${found.color}: ${found.suggested.reasons.join('; ')}.`;
  }

  swatch(color, title) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'swatch';
    button.dataset.color = color;
    button.title = title;
    button.style.setProperty('--swatch', color);
    button.append(document.createElement('i'), color);
    return button;
  }

  setInput(selector, value) {
    const input = $(selector);
    if (input.type === 'checkbox') input.checked = value;
    else if (document.activeElement !== input && input.value !== String(value)) input.value = value;
  }

  update(state) {
    const { series, axes } = state;
    this.setInput('#color', series.color);
    $('#color-text').textContent = series.color;
    const automatic = series.tolerance === null;
    this.setInput('#auto-selection', automatic);
    for (const id of ['#tolerance', '#tolerance-number']) {
      $(id).disabled = automatic;
      if (!automatic) this.setInput(id, series.tolerance);
    }
    this.setInput('#mode', series.mode);
    this.setInput('#sort', series.sort);
    this.setInput('#size', series.size);
    this.setInput('#fraction', series.fraction);
    this.setInput('#log-x', axes.logX);
    this.setInput('#log-y', axes.logY);
    document.querySelectorAll('.swatch').forEach((button) => {
      button.setAttribute('aria-pressed', String(button.dataset.color === series.color));
    });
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
    const auto = ['x', 'y'].filter((axis) => axes.auto?.[axis]);
    const read = auto.map((axis) => `${axis}: ${axes.auto[axis]}`).join('; ');
    $('#axes-note').textContent =
      calibrated.x && calibrated.y
        ? `Both axes calibrated${read ? ` (read from the image: ${read}; click to correct)` : ''}.`
        : `Place two points on each axis and type their values${calibrated.x ? ' (x done)' : calibrated.y ? ' (y done)' : ''}.`;
    $('#region-note').textContent =
      `${state.region ? `Region ${state.region.join(', ')}` : 'Whole image'}` +
      `${state.exclude.length ? `, ${state.exclude.length} excluded rectangle(s)` : ''}.`;
    $('#undo').disabled = !this.app.history.canUndo;
    $('#redo').disabled = !this.app.history.canRedo;
    this.showTable();
  }

  showTable() {
    const rows = this.app.rows();
    $('#point-count').textContent = `(${rows.length})`;
    const body = document.createDocumentFragment();
    rows.forEach(([x, y], i) => {
      const tr = document.createElement('tr');
      tr.dataset.index = i;
      if (i === this.app.selected) tr.className = 'selected';
      for (const text of [i + 1, formatValue(x), formatValue(y)]) {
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

  showTiming({ ms, server, selected, points }) {
    const status = $('#status');
    status.classList.remove('error');
    status.textContent =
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
