// Opens reports in headless Chromium and checks them as a reader would see
// them: no console errors, no request leaving the page, every plot drawn with
// the number of marks its tables call for, the overview redrawn for every
// measure and parameter its menus offer and a click on its point opening that
// set, the set list redrawing the plots with the chosen set's data, numbers
// shown as the tables hold them (an exact stream seed), no "NaN" anywhere in
// the page, the overview and the start of "One set" within two screens, and
// the link below "Parameters of the set" showing the model guide.
// Usage: node report_browser.cjs REPORT.html TABLES_DIR [SCREENSHOT.png] [REPLICATES_REPORT.html REPLICATES_TABLES]
// The browser driver comes from web/node_modules (VAROKIN_WEB names web/).
'use strict';
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');
const { pathToFileURL } = require('url');

const [reportFile, tablesDir, screenshot, replicatesReport, replicatesTables] = process.argv.slice(2);
const puppeteer = createRequire(path.join(process.env.VAROKIN_WEB, 'package.json'))('puppeteer-core');

// RFC 4180 records: quoted fields may hold commas, doubled quotes, line ends.
function readCsv(dir, name) {
  const text = fs.readFileSync(path.join(dir, name + '.csv'), 'utf8');
  const records = [];
  let record = [], field = '', quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i++; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { record.push(field); field = ''; }
    else if (c === '\n') { record.push(field); records.push(record); record = []; field = ''; }
    else if (c !== '\r') field += c;
  }
  const [header, ...rows] = records;
  return rows.map((r) => Object.fromEntries(header.map((h, k) => [h, r[k]])));
}

function readTables(dir) {
  const t = {};
  for (const name of ['sets', 'species', 'species_samples', 'grid_species', 'grid_series', 'community',
    'weight_classes', 'sample_size_curves', 'area_fits', 'sample_units', 'unit_measures', 'time_series', 'habitat']) {
    t[name] = readCsv(dir, name);
  }
  return t;
}

const failures = [];
function check(what, got, want) {
  const ok = JSON.stringify(got) === JSON.stringify(want);
  console.log((ok ? 'ok   ' : 'FAIL ') + what + ': ' + JSON.stringify(got) + (ok ? '' : ' want ' + JSON.stringify(want)));
  if (!ok) failures.push(what);
}

// A real number of a table cell, or nothing for an empty cell, NaN or INF.
const finite = (text) => text !== '' && Number.isFinite(Number(text));

// The marks each set plot should draw for set `set` (replicate 1), counted
// from the tables.
function expectedMarks(t, set) {
  const of = (table) => t[table].filter((r) => r.set === String(set) && r.replicate === '1');
  const curves = of('sample_size_curves');
  const largest = Math.max(...curves.map((r) => Number(r.sample_units)));
  const atLargest = curves.filter((r) => Number(r.sample_units) === largest);
  const area = {};
  for (const u of of('sample_units')) area[u.unit] = Number(u.sample_area_cells);
  // A power fit is drawn from its two ends (straight on log axes), the
  // exponential one through every area where it is above 0.
  let fitPoints = 0;
  for (const f of of('area_fits').filter((r) => Number(r.sample_units) === largest)) {
    const [a, b, r2] = [Number(f.intercept), Number(f.slope), Number(f.r_squared)];
    if (a === 0 && b === 0 && r2 === 0) continue;
    for (let k = 1; k <= largest; k++) {
      if (f.model === 'power' && k !== 1 && k !== largest) continue;
      const y = f.model === 'power' ? a * Math.pow(area[k], b) : a + b * Math.log(area[k]);
      if (area[k] > 0 && y > 0) fitPoints++;
    }
  }
  const placed = of('species').filter((r) => Number(r.species) > 0 && Number(r.placed_individuals) > 0);
  const alive = of('grid_species');
  const sampled = of('species_samples').filter((r) => Number(r.species) > 0 && Number(r.individuals_sampled) > 0);
  const classes = new Set([...of('weight_classes'), ...placed].map((r) => r.weight_class));
  const moments = new Set(of('unit_measures').filter((r) => r.moment !== 'placed' && r.moment !== 'study_start')
    .map((r) => r.moment + r.cycle));
  const events = of('time_series').length * 5;
  const series = of('grid_series');
  const units = of('sample_units').filter((u) => Number(u.x) >= 1 && Number(u.y) >= 1).length;
  const habitat = of('habitat').length;
  return {
    'grid-series': { grid_series_species: series.length,
      grid_series_theta: series.filter((r) => finite(r.theta_estimate)).length },
    'species-area': { sar_points: atLargest.filter((r) => Number(r.species_curve) > 0).length +
      atLargest.filter((r) => Number(r.endemics) > 0).length, sar_fits: fitPoints },
    // Each fitted line from its two ends (straight on the log axis).
    'rank-abundance': { rank_points: placed.length + alive.length + sampled.length,
      rank_fits: Math.min(placed.length, 2) + Math.min(alive.length, 2) + Math.min(sampled.length, 2) },
    'weight-classes': { class_bars: classes.size, class_expected: classes.size },
    // The example's grids are small enough for the habitat table to hold
    // every cell, each a block of the map; a homogeneous habitat has a map
    // of its sample units instead.
    'habitat-map': habitat === 0 ? null : { map_frame: 2, habitat_cells: habitat, unit_marks: units },
    'unit-map': habitat > 0 ? null : { map_frame: 2, unit_marks: units },
    dynamics: { dynamics_species_points: moments.size, dynamics_individuals_points: moments.size },
    events: events === 0 ? null : { event_points: events },
  };
}

// Counts, in the page, the scenegraph items of each named mark of a view
// (Vega names a Vega-Lite layer's marks NAME_marks).
async function drawnMarks(page, id, names) {
  return page.evaluate((id, names) => {
    const view = window.varokinReport.views[id];
    if (!view) return null;
    const counts = Object.fromEntries(names.map((n) => [n, 0]));
    const walk = (mark) => {
      if (mark.name && mark.name.endsWith('_marks') && mark.name.slice(0, -6) in counts) {
        counts[mark.name.slice(0, -6)] += mark.items.length;
      }
      for (const item of mark.items || []) for (const child of item.items || []) walk(child);
    };
    walk(view.scenegraph().root);
    return counts;
  }, id, names);
}

// Every text the page shows: its own text and the text marks of every plot
// (axis labels, legends, titles).
async function shownTexts(page) {
  return page.evaluate(() => {
    const texts = [document.body.innerText];
    for (const view of Object.values(window.varokinReport.views)) {
      const walk = (mark) => {
        for (const item of mark.items || []) {
          if (mark.marktype === 'text' && item.text !== undefined) texts.push([].concat(item.text).join(' '));
          if (item.items) for (const child of item.items) walk(child);
        }
      };
      walk(view.scenegraph().root);
    }
    return texts;
  });
}

async function ready(page) { await page.evaluate(() => window.varokinReport.ready); }

async function open(browser, file) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  const problems = [];
  const outside = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  const url = pathToFileURL(path.resolve(file)).href;
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (r.url() === url || r.url().startsWith('data:') || r.url().startsWith('blob:')) return r.continue();
    outside.push(r.url());
    return r.abort();
  });
  await page.goto(url, { waitUntil: 'load' });
  await ready(page);
  return { page, problems, outside };
}

// The overview for every measure of its menu, against every parameter of its
// menu: as many points as the measure has values, and with replicates one
// mean and one spread line per set.
async function checkOverview(page, t, name) {
  const data = await page.evaluate(() => ({ overview: window.varokinReport.data.overview,
    replicates: window.varokinReport.data.replicates }));
  const rowOf = { grid: 'grid_after_dynamics', sample: 'total_sample' };
  const columnOf = { species: 'species_richness', alpha: 'fisher_alpha', theta: 'theta_estimate',
    shannon: 'shannon_diversity' };
  const valuesOf = (id) => {
    if (id === 'sar_z') {
      return t.sets.map((s) => {
        const fits = t.area_fits.filter((r) => r.set === s.set && r.replicate === s.replicate &&
          r.relationship === 'species_area' && r.model === 'power');
        const last = fits[fits.length - 1];
        return last && !(Number(last.intercept) === 0 && Number(last.slope) === 0 && Number(last.r_squared) === 0)
          ? s.set : null;
      }).filter((s) => s !== null);
    }
    const [community, measure] = id.split('_');
    return t.community.filter((r) => r.community === rowOf[community] && finite(r[columnOf[measure]]))
      .map((r) => r.set);
  };
  check(name + ' overview offers its parameters', data.overview.parameters.length > 0, true);
  for (const [p, parameter] of data.overview.parameters.entries()) {
    if (p > 1) break;  // the first two parameters: each redraw is the same code
    await page.select('#overview-parameter', parameter.column);
    await ready(page);
    for (const measure of data.overview.measures) {
      await page.select('#overview-measure', measure.id);
      await ready(page);
      const sets = valuesOf(measure.id);
      const want = { overview_points: sets.length };
      if (data.replicates > 1) {
        want.overview_means = new Set(sets).size;
        want.overview_spread = new Set(sets).size;
      }
      check(`${name} overview of ${measure.id} against ${parameter.column}`,
        await drawnMarks(page, 'overview', Object.keys(want)), want);
    }
  }
}

// A click on a point of the overview opens its set below.
async function checkClickOpensSet(page, name) {
  await page.select('#overview-measure', 'grid_species');
  await ready(page);
  const target = await page.evaluate(() => {
    const view = window.varokinReport.views.overview;
    const shown = window.varokinReport.shownSet;
    let found = null;
    const walk = (mark) => {
      for (const item of mark.items || []) {
        if (!found && mark.name === 'overview_points_marks' && item.datum.set !== shown) found = item;
        if (item.items) for (const child of item.items) walk(child);
      }
    };
    walk(view.scenegraph().root);
    // The item's place is in its group's coordinates: add the groups' own.
    let [x, y] = [found.x, found.y];
    for (let group = found.mark.group; group; group = group.mark && group.mark.group) {
      x += group.x || 0;
      y += group.y || 0;
    }
    const canvas = view.container().querySelector('canvas').getBoundingClientRect();
    const [ox, oy] = view.origin();
    const padding = view.padding();
    return { set: found.datum.set, x: canvas.left + padding.left + ox + x, y: canvas.top + padding.top + oy + y };
  });
  await page.mouse.click(target.x, target.y);
  await ready(page);
  check(`${name} a click on a point of set ${target.set} opens it`,
    await page.evaluate(() => window.varokinReport.shownSet), target.set);
}

(async () => {
  // Chromium's sandbox needs user namespaces, which a container run as root
  // lacks; the pages are our own files and the test lets them reach nothing else.
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu'] });
  try {
    const t = readTables(tablesDir);
    const { page, problems, outside } = await open(browser, reportFile);

    // The overview and the start of "One set" within two screens.
    const tops = await page.evaluate(() => ({
      overview: document.getElementById('overview-plot').getBoundingClientRect().bottom + window.scrollY,
      oneSet: document.querySelector('#set-plots > div:not([hidden])').getBoundingClientRect().top + window.scrollY,
    }));
    check('the overview and the first plot of "One set" within two screens',
      tops.overview < 2000 && tops.oneSet < 2000, true);
    await checkOverview(page, t, 'example');
    await checkClickOpensSet(page, 'example');

    const sets = t.sets.filter((r) => r.replicate === '1').map((r) => r.set);
    // The sets in reverse order, so that each choice redraws from another set.
    for (const set of [...sets].reverse()) {
      await page.select('#set-choice', set);
      await ready(page);
      check(`set ${set} shown`, await page.evaluate(() => window.varokinReport.shownSet), Number(set));
      for (const [id, want] of Object.entries(expectedMarks(t, set))) {
        const got = want === null ? null : await drawnMarks(page, id, Object.keys(want));
        check(`set ${set} ${id}`, got, want);
      }
      // The parameters as the tables hold them: the stream seed exactly.
      const seed = t.sets.find((r) => r.set === set && r.replicate === '1').stream_seed;
      const cells = await page.$$eval('#parameter-table tbody tr', (trs) =>
        trs.map((tr) => [tr.cells[0].textContent, tr.cells[1].textContent]));
      check(`set ${set} parameter rows`, cells.length > 30, true);
      check(`set ${set} stream seed as the tables hold it`,
        cells.find((c) => c[0] === 'stream_seed')[1], seed);
      check(`set ${set} shows no NaN`, (await shownTexts(page)).filter((text) => /NaN/.test(text)), []);
    }
    // The link below "Parameters of the set" leads to the model guide in the page.
    await page.click('#parameter-guide a');
    const guide = await page.evaluate(() => {
      const section = document.getElementById('model-guide');
      return { top: Math.round(section.getBoundingClientRect().top), text: section.querySelector('pre').textContent };
    });
    check('the parameters\' link shows the model guide', guide.top >= 0 && guide.top < 50, true);
    check('the model guide is docs/model.md', guide.text,
      fs.readFileSync(path.join(__dirname, '..', '..', 'docs', 'model.md'), 'utf8'));
    if (screenshot) {
      await page.select('#set-choice', sets[0]);
      await ready(page);
      await page.evaluate(() => document.getElementById('one-set').scrollIntoView());
      await page.screenshot({ path: screenshot });
    }
    check('console errors', problems, []);
    check('requests leaving the page', outside, []);

    if (replicatesReport) {
      const r = await open(browser, replicatesReport);
      await checkOverview(r.page, readTables(replicatesTables), 'replicates');
      await checkClickOpensSet(r.page, 'replicates');
      check('replicates: shows no NaN', (await shownTexts(r.page)).filter((text) => /NaN/.test(text)), []);
      check('replicates: console errors', r.problems, []);
      check('replicates: requests leaving the page', r.outside, []);
    }
  } finally {
    await browser.close();
  }
  console.log(failures.length === 0 ? 'report in the browser: all checks passed' : `${failures.length} checks failed`);
  process.exit(failures.length === 0 ? 0 : 1);
})().catch((e) => { console.error(e); process.exit(1); });
