// Opens a report in headless Chromium and checks it as a reader would see
// it: no console errors, no request leaving the page, every plot drawn with
// the number of marks its tables call for, and the set list redrawing the
// plots with the chosen set's data.
// Usage: node report_browser.cjs REPORT.html TABLES_DIR [SCREENSHOT.png]
// The browser driver comes from web/node_modules (VAROKIN_WEB names web/).
'use strict';
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');
const { pathToFileURL } = require('url');

const [reportFile, tablesDir, screenshot] = process.argv.slice(2);
const puppeteer = createRequire(path.join(process.env.VAROKIN_WEB, 'package.json'))('puppeteer-core');

// RFC 4180 records: quoted fields may hold commas, doubled quotes, line ends.
function readCsv(name) {
  const text = fs.readFileSync(path.join(tablesDir, name + '.csv'), 'utf8');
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

const t = {};
for (const name of ['sets', 'species', 'species_samples', 'community', 'weight_classes', 'sample_size_curves',
  'area_fits', 'sample_units', 'unit_measures', 'time_series', 'habitat']) t[name] = readCsv(name);
const of = (table, set) => t[table].filter((r) => r.set === String(set) && r.replicate === '1');

// The marks each set plot should draw, counted from the tables.
function expectedMarks(set) {
  const curves = of('sample_size_curves', set);
  const largest = Math.max(...curves.map((r) => Number(r.sample_units)));
  const atLargest = curves.filter((r) => Number(r.sample_units) === largest);
  const area = {};
  for (const u of of('sample_units', set)) area[u.unit] = Number(u.sample_area_cells);
  // A power fit is drawn from its two ends (straight on log axes), the
  // exponential one through every area where it is above 0.
  let fitPoints = 0;
  for (const f of of('area_fits', set).filter((r) => Number(r.sample_units) === largest)) {
    const [a, b, r2] = [Number(f.intercept), Number(f.slope), Number(f.r_squared)];
    if (a === 0 && b === 0 && r2 === 0) continue;
    for (let k = 1; k <= largest; k++) {
      if (f.model === 'power' && k !== 1 && k !== largest) continue;
      const y = f.model === 'power' ? a * Math.pow(area[k], b) : a + b * Math.log(area[k]);
      if (area[k] > 0 && y > 0) fitPoints++;
    }
  }
  const placed = of('species', set).filter((r) => Number(r.species) > 0 && Number(r.placed_individuals) > 0);
  const sampled = of('species_samples', set).filter((r) => Number(r.species) > 0 && Number(r.individuals_sampled) > 0);
  const classes = new Set([...of('weight_classes', set), ...placed].map((r) => r.weight_class));
  const moments = new Set(of('unit_measures', set).filter((r) => r.moment !== 'placed' && r.moment !== 'study_start')
    .map((r) => r.moment + r.cycle));
  const events = of('time_series', set).length * 5;
  return {
    'species-area': { sar_points: atLargest.filter((r) => Number(r.species_curve) > 0).length +
      atLargest.filter((r) => Number(r.endemics) > 0).length, sar_fits: fitPoints },
    // Each fitted line from its two ends (straight on the log axis).
    'rank-abundance': { rank_points: placed.length + sampled.length,
      rank_fits: Math.min(placed.length, 2) + Math.min(sampled.length, 2) },
    'weight-classes': { class_bars: classes.size, class_expected: classes.size },
    'habitat-map': { habitat_cells: of('habitat', set).length,
      unit_marks: of('sample_units', set).filter((u) => Number(u.x) >= 1 && Number(u.y) >= 1).length },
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

const failures = [];
function check(what, got, want) {
  const ok = JSON.stringify(got) === JSON.stringify(want);
  console.log((ok ? 'ok   ' : 'FAIL ') + what + ': ' + JSON.stringify(got) + (ok ? '' : ' want ' + JSON.stringify(want)));
  if (!ok) failures.push(what);
}

(async () => {
  // Chromium's sandbox needs user namespaces, which a container run as root
  // lacks; the page is our own file and the test lets it reach nothing else.
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu'] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 1000 });
    const problems = [];
    const outside = [];
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(String(e)));
    const url = pathToFileURL(path.resolve(reportFile)).href;
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (r.url() === url || r.url().startsWith('data:') || r.url().startsWith('blob:')) return r.continue();
      outside.push(r.url());
      return r.abort();
    });
    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(() => window.varokinReport.ready);

    const sets = t.sets.filter((r) => r.replicate === '1').map((r) => r.set);
    // Every sweep plot: one point per set and replicate with a value.
    const sweeps = await page.evaluate(() => window.varokinReport.data.sweep_plots.length);
    for (let i = 0; i < sweeps; i++) {
      const want = { [`sweep_${i}_richness`]: t.sets.length, [`sweep_${i}_alpha`]: t.sets.length,
        [`sweep_${i}_z`]: t.sets.filter((s) => {
          const f = t.area_fits.filter((r) => r.set === s.set && r.replicate === s.replicate &&
            r.relationship === 'species_area' && r.model === 'power');
          const last = f[f.length - 1];
          return last && !(Number(last.intercept) === 0 && Number(last.slope) === 0 && Number(last.r_squared) === 0);
        }).length };
      check(`sweep plot ${i}`, await drawnMarks(page, 'sweep-' + i, Object.keys(want)), want);
    }
    check('sweep plots drawn', sweeps > 0, true);

    // The sets in reverse order, so that each choice redraws from another set.
    for (const set of [...sets].reverse()) {
      await page.select('#set-choice', set);
      await page.evaluate(() => window.varokinReport.ready);
      check(`set ${set} shown`, await page.evaluate(() => window.varokinReport.shownSet), Number(set));
      for (const [id, want] of Object.entries(expectedMarks(set))) {
        const got = want === null ? null : await drawnMarks(page, id, Object.keys(want));
        check(`set ${set} ${id}`, got, want);
      }
      const rows = await page.$$eval('#parameter-table tbody tr', (trs) => trs.length);
      check(`set ${set} parameter rows`, rows > 30, true);
    }
    if (screenshot) {
      await page.select('#set-choice', sets[0]);
      await page.evaluate(() => window.varokinReport.ready);
      await page.evaluate(() => document.getElementById('one-set').scrollIntoView());
      await page.screenshot({ path: screenshot });
    }
    check('console errors', problems, []);
    check('requests leaving the page', outside, []);
  } finally {
    await browser.close();
  }
  console.log(failures.length === 0 ? 'report in the browser: all checks passed' : `${failures.length} checks failed`);
  process.exit(failures.length === 0 ? 0 : 1);
})().catch((e) => { console.error(e); process.exit(1); });
