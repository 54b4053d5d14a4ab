// The report page: reads the report's data from its JSON element, fills the
// tables, draws the overview for the measure, parameter and colour chosen
// in its menus, and draws the plots of the set chosen in the list (or
// clicked in the overview); choosing another redraws with its data. The
// plots and their parts are Vega-Lite chart descriptions written by
// varokin; the page only puts the overview's parts together.
(function () {
  'use strict';
  const data = JSON.parse(document.getElementById('report-data').textContent);
  const views = {};
  // Numbers as the tables hold them: JavaScript writes a number in the
  // shortest form that reads back to it, which is the tables' own text.
  const exact = (value) => (value === null || value === undefined ? '' : String(value));
  const embedOptions = { renderer: 'canvas', actions: false, expressionFunctions: { exact } };

  // A dataset as varokin writes it ({fields, rows of values}) as row objects.
  function expand(dataset) {
    return dataset.rows.map((values) => Object.fromEntries(dataset.fields.map((f, k) => [f, values[k]])));
  }
  const summary = expand(data.summary);
  const overviewData = { overview_points: expand(data.overview_points), overview_means: expand(data.overview_means) };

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
        td.textContent = exact(row[column.field]);
        if (column.text) td.className = 'text';
      }
    }
  }

  async function draw(container, id, spec, datasets) {
    if (views[id]) views[id].finalize();
    const result = await vegaEmbed(container, Object.assign({}, spec, { datasets }), embedOptions);
    views[id] = result.view;
    return result.view;
  }

  function fillMenu(menu, entries) {
    menu.replaceChildren();
    for (const [value, text] of entries) {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = text;
      menu.appendChild(option);
    }
  }

  // The overview of the chosen measure against the chosen parameter, its
  // points coloured by the chosen second parameter.
  function overviewSpec(measure, parameter, colour) {
    const spec = JSON.parse(JSON.stringify(data.overview.spec));
    spec.title.text = measure.title + ' against ' + parameter.title;
    spec.layer.forEach((layer, k) => {
      layer.transform = [{ filter: { field: 'measure', equal: measure.id } }];
      layer.encoding.x = parameter.x;
      Object.assign(layer.encoding.y, k === 0 ? measure.y : { scale: measure.y.scale });
      if (colour) layer.encoding.color = colour.color;
    });
    return spec;
  }

  async function drawOverview() {
    const measure = data.overview.measures.find((m) => m.id === report.overview.measure);
    const parameter = data.overview.parameters.find((p) => p.column === report.overview.parameter);
    const colour = data.overview.parameters.find((p) => p.column === report.overview.colour);
    const view = await draw(document.getElementById('overview-plot'), 'overview',
      overviewSpec(measure, parameter, colour), overviewData);
    // A point opens its set below.
    view.addEventListener('click', (event, item) => {
      if (item && item.datum && item.datum.set !== undefined) openSet(item.datum.set);
    });
  }

  async function startOverview() {
    const note = document.getElementById('overview-note');
    const controls = document.getElementById('overview-controls');
    const parameters = data.overview.parameters;
    if (parameters.length === 0) {
      note.textContent = 'No parameter varies between the sets.';
      controls.hidden = true;
      return;
    }
    const measureMenu = document.getElementById('overview-measure');
    const parameterMenu = document.getElementById('overview-parameter');
    const colourMenu = document.getElementById('overview-colour');
    fillMenu(measureMenu, data.overview.measures.map((m) => [m.id, m.title]));
    fillMenu(parameterMenu, parameters.map((p) => [p.column, p.title]));
    report.overview = { measure: data.overview.measures[0].id, parameter: parameters[0].column, colour: '' };
    const colours = () => {
      const others = parameters.filter((p) => p.column !== report.overview.parameter);
      fillMenu(colourMenu, [['', 'nothing']].concat(others.map((p) => [p.column, p.title])));
      if (!others.some((p) => p.column === report.overview.colour)) {
        report.overview.colour = others.length > 0 ? others[0].column : '';
      }
      colourMenu.value = report.overview.colour;
    };
    colours();
    const redraw = () => { report.ready = drawOverview(); };
    measureMenu.addEventListener('change', () => { report.overview.measure = measureMenu.value; redraw(); });
    parameterMenu.addEventListener('change', () => {
      report.overview.parameter = parameterMenu.value;
      colours();
      redraw();
    });
    colourMenu.addEventListener('change', () => { report.overview.colour = colourMenu.value; redraw(); });
    await drawOverview();
  }

  const verdictWords = {
    levelled_off: 'levelled off',
    still_rising: 'still rising: run longer, raise IndFac',
    still_falling: 'still falling: run longer, raise IndFac',
    not_judged: 'not judged (too few progress reports): run longer, raise IndFac',
  };

  // Under the whole grid's series: each replicate's verdict on its richness.
  function verdictTable(verdicts) {
    const box = document.createElement('div');
    box.className = 'table-box verdicts';
    const table = document.createElement('table');
    box.appendChild(table);
    fillTable(table, [{ field: 'replicate', title: 'replicate' },
      { field: 'words', title: 'richness of the whole grid', text: true },
      { field: 'species', title: 'species at the end' },
      { field: 'change', title: 'change over the last two thirds of the reports (species)' },
      { field: 'spread', title: 'spread there (species)' }],
    verdicts.map((v) => Object.assign({ words: verdictWords[v.verdict] }, v)));
    return box;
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
      const left = (plot.needs && setViews[plot.needs].length === 0) ||
        (plot.unless && setViews[plot.unless].length > 0);
      if (left) {
        if (views[plot.id]) views[plot.id].finalize();
        delete views[plot.id];
        div.replaceChildren();
        div.hidden = plot.quiet;
        if (!div.hidden) {
          const p = document.createElement('p');
          p.className = 'plot-note';
          p.textContent = plot.spec.title.text + ': nothing to draw for this set.';
          div.appendChild(p);
        }
        continue;
      }
      div.hidden = false;
      const plotBox = document.createElement('div');
      div.replaceChildren(plotBox);
      await draw(plotBox, plot.id, plot.spec, setViews);
      if (plot.id === 'grid-series') div.appendChild(verdictTable(setViews.richness_verdicts));
    }
    fillTable(document.getElementById('parameter-table'),
      [{ field: 'column', title: 'column', text: true }, { field: 'value', title: 'value', text: true },
        { field: 'unit', title: 'unit', text: true }, { field: 'meaning', title: 'meaning', text: true }],
      data.parameter_columns.map((c, k) => Object.assign({ value: setViews.parameters[k] }, c)));
    report.shownSet = number;
  }

  function openSet(number) {
    const choice = document.getElementById('set-choice');
    choice.value = String(number);
    report.ready = showSet(number).then(() => document.getElementById('one-set').scrollIntoView());
  }

  function fillProvenance() {
    const made = data.made;
    const rows = [['report made by', made.command], ['started', made.started], ['tables complete at', made.finished],
      ['report program version', data.program_version]].filter((r) => r[1]);
    for (const [name, value] of data.provenance) rows.push([name.replace(/_/g, ' '), value]);
    fillTable(document.getElementById('provenance-table'),
      [{ field: 'name', title: 'what', text: true }, { field: 'value', title: 'value', text: true }],
      rows.map(([name, value]) => ({ name, value })));
    const seed = data.provenance.find((p) => p[0] === 'seed');
    document.getElementById('provenance-summary').textContent = 'Where these results come from' +
      (seed ? ': seed ' + seed[1] : '') + (made.command ? '; made by ' + made.command : '');
  }

  async function start() {
    document.title = 'varokin report: ' + data.source;
    document.getElementById('report-source').textContent =
      data.source + ': ' + data.sets.length + (data.sets.length === 1 ? ' set' : ' sets') +
      (data.replicates > 1 ? ', up to ' + data.replicates + ' replicates each' : '');
    fillProvenance();
    fillTable(document.getElementById('summary-table'), data.summary_columns, summary);
    const choice = document.getElementById('set-choice');
    fillMenu(choice, data.sets.map((s) => [String(s.set), 'set ' + s.set + (s.label ? ': ' + s.label : '')]));
    choice.addEventListener('change', () => { report.ready = showSet(Number(choice.value)); });
    await startOverview();
    if (data.sets.length > 0) await showSet(data.sets[0].set);
  }

  const report = { views, data, showSet, openSet, shownSet: null, ready: null, overview: null };
  window.varokinReport = report;
  report.ready = start();
})();
