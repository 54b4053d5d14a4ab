// The report page: reads the report's data from its JSON element, fills the
// tables, draws the sweep plots once, and draws the plots of the set chosen
// in the list; choosing another set draws them again with that set's data.
// The plots themselves are Vega-Lite chart descriptions written by varokin.
(function () {
  'use strict';
  const data = JSON.parse(document.getElementById('report-data').textContent);
  const views = {};
  const embedOptions = { renderer: 'canvas', actions: false };

  // A dataset as varokin writes it ({fields, rows of values}) as row objects.
  function expand(dataset) {
    return dataset.rows.map((values) => Object.fromEntries(dataset.fields.map((f, k) => [f, values[k]])));
  }
  const summary = expand(data.summary);

  function cellText(value) {
    if (value === null || value === undefined) return '';
    if (typeof value === 'number') return String(Number(value.toPrecision(6)));
    return String(value);
  }

  function fillTable(table, columns, rows) {
    table.replaceChildren();
    const head = table.createTHead().insertRow();
    for (const column of columns) {
      const th = document.createElement('th');
      th.textContent = column.title;
      if (column.text) th.className = 'text';
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const row of rows) {
      const tr = body.insertRow();
      for (const column of columns) {
        const td = tr.insertCell();
        td.textContent = cellText(row[column.field]);
        if (column.text) td.className = 'text';
      }
    }
  }

  async function draw(container, id, spec, datasets) {
    if (views[id]) views[id].finalize();
    const result = await vegaEmbed(container, Object.assign({}, spec, { datasets }), embedOptions);
    views[id] = result.view;
  }

  function summaryColumns() {
    const columns = [{ field: 'set', title: 'set' }, { field: 'replicate', title: 'replicate' },
      { field: 'label', title: 'label', text: true }];
    for (const v of data.varying) {
      columns.push({ field: v.column, title: v.unit ? v.column + ' (' + v.unit + ')' : v.column });
    }
    columns.push({ field: 'species_richness', title: 'species richness (species)' },
      { field: 'fisher_alpha', title: "Fisher's alpha" }, { field: 'sar_z', title: 'species–area z' });
    return columns;
  }

  async function drawSweeps() {
    const box = document.getElementById('sweep-plots');
    const note = document.getElementById('sweep-note');
    note.textContent = data.varying.length === 0
      ? 'No parameter varies between the sets.'
      : 'Against every parameter that varies between the sets:';
    const datasets = { summary };
    for (let i = 0; i < data.sweep_plots.length; i++) {
      const div = document.createElement('div');
      div.id = 'sweep-' + i;
      box.appendChild(div);
      await draw(div, div.id, data.sweep_plots[i], datasets);
    }
  }

  async function showSet(number) {
    const written = data.set_views[String(number)];
    const setViews = {};
    for (const [name, dataset] of Object.entries(written)) {
      setViews[name] = name === 'parameters' ? dataset : expand(dataset);
    }
    const box = document.getElementById('set-plots');
    for (const plot of data.set_plots) {
      let div = document.getElementById('plot-' + plot.id);
      if (!div) {
        div = document.createElement('div');
        div.id = 'plot-' + plot.id;
        box.appendChild(div);
      }
      if (plot.needs && setViews[plot.needs].length === 0) {
        if (views[plot.id]) views[plot.id].finalize();
        delete views[plot.id];
        div.replaceChildren();
        const p = document.createElement('p');
        p.className = 'plot-note';
        p.textContent = plot.spec.title.text + ': nothing to draw for this set.';
        div.appendChild(p);
        continue;
      }
      await draw(div, plot.id, plot.spec, setViews);
    }
    fillTable(document.getElementById('parameter-table'),
      [{ field: 'column', title: 'column', text: true }, { field: 'value', title: 'value', text: true },
        { field: 'unit', title: 'unit', text: true }, { field: 'meaning', title: 'meaning', text: true }],
      data.parameter_columns.map((c, k) => Object.assign({ value: setViews.parameters[k] }, c)));
    report.shownSet = number;
  }

  async function start() {
    document.title = 'varokin report: ' + data.source;
    document.getElementById('report-source').textContent =
      data.source + ': ' + data.sets.length + (data.sets.length === 1 ? ' set' : ' sets');
    fillTable(document.getElementById('summary-table'), summaryColumns(), summary);
    const choice = document.getElementById('set-choice');
    for (const set of data.sets) {
      const option = document.createElement('option');
      option.value = String(set.set);
      option.textContent = 'set ' + set.set + (set.label ? ': ' + set.label : '');
      choice.appendChild(option);
    }
    choice.addEventListener('change', () => { report.ready = showSet(Number(choice.value)); });
    if (data.sets.length > 0) await showSet(data.sets[0].set);
    await drawSweeps();
  }

  const report = { views, data, showSet, shownSet: null, ready: null };
  window.varokinReport = report;
  report.ready = start();
})();
