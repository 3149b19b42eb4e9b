// SPDX-License-Identifier: GPL-3.0-or-later
// The stored traces, read from the memory image by the core: the list (following the instrument's
// saves) and the viewer the desktop window has, through the same plotting model in the core: up to
// eight records laid over one, the VOP chosen from the cable table or the cable library, distance or
// time, the cursors and markers with their table, CSV, PNG, SVG and the cable test report for the
// browser's print. The core gives the plot as lines and texts; this draws them on the canvas.
// A click or tap puts the cursor chosen by the toggle (a right click the zero cursor), a drag near a
// cursor moves it, any other drag pans, the wheel or two fingers zoom, a double click fits; with the
// plot focused "[" "]" step the measuring cursor and "{" "}" the zero cursor by one sample.
'use strict';

const PLOT = { grab: 8, touchGrab: 18, slack: 4, wheelStep: 0.8, font: '"DejaVu Sans", Arial, sans-serif' };
const traces = { shown: null, records: [], overlaid: new Set(), tapCursor: 0, pointers: new Map(), drag: -1,
                 moved: false, pinched: false, pressX: 0, lastX: 0 };

// A call of the core that takes and gives numbers only.
function callNumber(name, ...args) { return varek['_' + name](...args); }

function listTraces() {
  const records = JSON.parse(callText('web_records', IMAGE));
  const list = document.getElementById('trace-list');
  list.textContent = '';
  if (records.error) { say(records.error[english]); return; }
  traces.records = records;
  if (!records.length) list.append(Object.assign(document.createElement('li'), { textContent: text('empty') }));
  for (const record of records) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.className = 'record';
    button.dataset.index = record.index;
    const range = record.readable ? text('metres', record.range) : text('unreadable');
    button.textContent = `${record.index + 1}  ${record.name}  (${range})`;
    button.onclick = () => showTrace(record.index);
    item.append(button);
    list.append(item);
  }
  listOverlays();
  showCables();
  document.getElementById('traces').hidden = false;
  // The record on show stays when it is still there under its name; otherwise the plot is cleared.
  const shown = traces.shown;
  if (shown && records.some((r) => r.index === shown.index && r.name === shown.name)) showTrace(shown.index);
  else clearTrace();
}

function listOverlays() {
  const list = document.getElementById('overlay-list');
  list.textContent = '';
  for (const record of traces.records) {
    if (!record.readable) continue;
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = traces.overlaid.has(record.index);
    box.onchange = () => {
      if (box.checked && traces.overlaid.size >= 7) { box.checked = false; return; }
      if (box.checked) traces.overlaid.add(record.index); else traces.overlaid.delete(record.index);
      if (traces.shown) showTrace(traces.shown.index);
    };
    label.append(box, ` ${record.index + 1}  ${record.name}`);
    list.append(label);
  }
}

function fillTable(table, header, rows) {
  table.textContent = '';
  if (header) {
    const line = table.insertRow();
    for (const title of header) { const cell = document.createElement('th'); cell.textContent = title; line.append(cell); }
  }
  for (const row of rows) {
    const line = table.insertRow();
    for (const value of row) line.insertCell().textContent = value;
  }
}

function showCables() {
  const cables = JSON.parse(callText('web_view_cables', IMAGE, english));
  fillTable(document.getElementById('cable-table'), ['№', text('cableTable'), 'Vop', 'K', 'VOP'],
            cables.table.length ? cables.table : [['', text('cableTableEmpty')]]);
  fillTable(document.getElementById('cable-library'), null, cables.library);
}

function setPlotButtons(enabled) {
  for (const id of ['csv-button', 'png-button', 'svg-button', 'report-button', 'difference-choice'])
    document.getElementById(id).disabled = !enabled;
  if (enabled) document.getElementById('difference-choice').disabled = !traces.overlaid.size;
}

function clearTrace() {
  traces.shown = null;
  callNumber('web_view_clear');
  setPlotButtons(false);
  document.getElementById('readout').textContent = '';
  document.getElementById('readings').textContent = '';
  drawPlot();
}

function showTrace(index) {
  const overlaid = [...traces.overlaid].filter((i) => i !== index).join(',');
  const shown = JSON.parse(callText('web_view_show', IMAGE, index, overlaid));
  if (shown.error) { say(shown.error[english]); return; }
  const record = traces.records.find((r) => r.index === index);
  traces.shown = { index, name: record ? record.name : '' };
  for (const button of document.querySelectorAll('#trace-list .record'))
    button.setAttribute('aria-current', String(Number(button.dataset.index) === index));
  setPlotButtons(true);
  callNumber('web_view_difference', document.getElementById('difference-choice').checked ? 1 : 0);
  fillVops();
  showCursors();
}

// The VOPs offered: the record's own, the image's cable table, the cable library; the choice stays.
function fillVops() {
  const choice = document.getElementById('vop-choice');
  const kept = choice.selectedIndex > 0 ? choice.value : '';
  choice.textContent = '';
  for (const [label, vop] of JSON.parse(callText('web_view_vops', IMAGE, english))) {
    const option = document.createElement('option');
    option.value = vop;
    option.textContent = label;
    choice.append(option);
  }
  choice.value = kept && [...choice.options].some((o) => o.value === kept) ? kept : choice.options[0].value;
  callNumber('web_view_vop', Number(choice.value));
}

function showCursors() {
  if (!traces.shown) return;
  const readings = JSON.parse(callText('web_view_readings', english));
  document.getElementById('readout').textContent = readings.readout;
  fillTable(document.getElementById('readings'), readings.header, readings.rows);
  drawPlot();
}

function plotSize() {
  const canvas = document.getElementById('plot');
  return [canvas.clientWidth, canvas.clientHeight];
}

function paintScene(context, scene) {
  context.fillStyle = '#fff';
  context.fillRect(0, 0, context.canvas.width, context.canvas.height);
  context.lineJoin = 'round';
  for (const [colour, width, dashed, xy] of scene.paths) {
    context.strokeStyle = colour;
    context.lineWidth = width;
    context.setLineDash(dashed ? [5, 4] : []);
    context.beginPath();
    for (let i = 0; i + 1 < xy.length; i += 2) (i ? context.lineTo : context.moveTo).call(context, xy[i], xy[i + 1]);
    context.stroke();
  }
  context.setLineDash([]);
  context.textBaseline = 'alphabetic';
  for (const [x, y, words, colour, align, bold, size] of scene.texts) {
    context.font = `${bold ? 'bold ' : ''}${size}px ${PLOT.font}`;
    context.fillStyle = colour;
    context.textAlign = ['left', 'center', 'right'][align];
    context.fillText(words, x, y);
  }
}

function sceneOf(width, height) { return JSON.parse(callText('web_view_scene', width, height, english)); }

// The plot's canvas has as many pixels as the screen shows, so its lines stay sharp at any zoom.
function drawPlot() {
  const canvas = document.getElementById('plot');
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(canvas.clientWidth * ratio), height = Math.round(canvas.clientHeight * ratio);
  if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
  const context = canvas.getContext('2d');
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = '#fff';
  context.fillRect(0, 0, width, height);
  if (!traces.shown) return;
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  paintScene(context, sceneOf(canvas.clientWidth, canvas.clientHeight));
}

function escapeXml(words) {
  return words.replace(/[<>&"]/g, (c) => ({ '<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;' })[c]);
}

// The plot as an SVG file: the same lines and texts as on the canvas.
function plotSvg(width, height) {
  const scene = sceneOf(width, height);
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`,
                 `<title>${escapeXml(traces.shown.name)}</title><rect width="100%" height="100%" fill="#fff"/>`];
  for (const [colour, lineWidth, dashed, xy] of scene.paths) {
    const points = [];
    for (let i = 0; i + 1 < xy.length; i += 2) points.push(`${xy[i]},${xy[i + 1]}`);
    parts.push(`<polyline fill="none" stroke="${colour}" stroke-width="${lineWidth}"${dashed ? ' stroke-dasharray="5 4"' : ''} points="${points.join(' ')}"/>`);
  }
  for (const [x, y, words, colour, align, bold, size] of scene.texts)
    parts.push(`<text x="${x}" y="${y}" fill="${colour}" font-family='${PLOT.font}' font-size="${size}"` +
               `${bold ? ' font-weight="bold"' : ''} text-anchor="${['start', 'middle', 'end'][align]}">${escapeXml(words)}</text>`);
  parts.push('</svg>');
  return parts.join('\n');
}

function fileStem() { return `${String(traces.shown.index + 1).padStart(3, '0')}-${traces.shown.name.trim().replace(/[^\p{L}\p{N}]+/gu, '_')}`; }

function downloadPng() {
  document.getElementById('plot').toBlob((blob) => download(blob, `${fileStem()}.png`, 'image/png'), 'image/png');
}

// The cable test report in the page for the browser's print: the report's words from the core, the
// plot drawn for the paper, the notes; A4 or Letter.
function printReport() {
  if (!traces.shown) return;
  const choice = document.getElementById('vop-choice');
  const cable = choice.selectedIndex > 0 ? choice.options[choice.selectedIndex].textContent.split(' — ')[0] : '';
  const notes = document.getElementById('report-notes').value;
  const today = new Date();
  const date = `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, '0')}-${String(today.getDate()).padStart(2, '0')}`;
  const report = JSON.parse(callText('web_view_report', IMAGE, english, cable, notes, date));
  const paper = document.getElementById('paper-choice').value;
  const sheet = document.getElementById('report');
  sheet.textContent = '';
  sheet.lang = english ? 'en' : 'ru';
  const add = (tag, parent = sheet, words = '') => {
    const element = document.createElement(tag);
    element.textContent = words;
    parent.append(element);
    return element;
  };
  add('h1', sheet, report.title);
  const fields = add('table');
  for (let i = 0; i < report.fields.length; i += 2) {
    const row = fields.insertRow();
    for (const [label, value] of report.fields.slice(i, i + 2)) {
      add('th', row, `${label}:`);
      row.insertCell().textContent = value;
    }
  }
  const canvas = document.createElement('canvas');
  canvas.width = 1440;
  canvas.height = 800;
  const context = canvas.getContext('2d');
  context.setTransform(2, 0, 0, 2, 0, 0);
  paintScene(context, sceneOf(720, 400));
  add('img').src = canvas.toDataURL('image/png');
  const readings = add('table');
  readings.className = 'readings';
  fillTable(readings, report.header, report.rows);
  add('h2', sheet, report.notesLabel);
  add('div', sheet, report.notes).className = 'notes';
  let size = document.getElementById('report-page');
  if (!size) {
    size = document.createElement('style');
    size.id = 'report-page';
    document.head.append(size);
  }
  size.textContent = `@page { size: ${paper === 'Letter' ? 'letter' : 'A4'}; margin: 14mm; }`;
  window.print();
}

function pointX(e) { return e.clientX - document.getElementById('plot').getBoundingClientRect().left; }

function wirePlot() {
  const canvas = document.getElementById('plot');
  const $ = (id) => document.getElementById(id);
  const redraw = () => showCursors();
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('pointerdown', (e) => {
    if (!traces.shown) return;
    try { canvas.setPointerCapture(e.pointerId); } catch { /* a pointer already gone */ }
    traces.pointers.set(e.pointerId, pointX(e));
    if (traces.pointers.size > 1) { traces.pinched = true; traces.drag = -1; return; }
    traces.pressX = traces.lastX = pointX(e);
    traces.moved = traces.pinched = false;
    const grab = e.pointerType === 'touch' ? PLOT.touchGrab : PLOT.grab;
    traces.drag = callNumber('web_view_cursor_near', traces.pressX, ...plotSize(), grab);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!traces.shown || !traces.pointers.has(e.pointerId)) return;
    const x = pointX(e);
    if (traces.pointers.size === 2) {
      // Two fingers: the span between them zooms around their middle.
      const [a, b] = [...traces.pointers.values()];
      const before = Math.abs(a - b);
      traces.pointers.set(e.pointerId, x);
      const [c, d] = [...traces.pointers.values()];
      const after = Math.abs(c - d);
      if (before > 10 && after > 10) callNumber('web_view_zoom', (c + d) / 2, before / after, ...plotSize());
      drawPlot();
      return;
    }
    traces.moved = traces.moved || Math.abs(x - traces.pressX) > PLOT.slack;
    if (traces.moved && !traces.pinched) {
      if (traces.drag >= 0) callNumber('web_view_cursor', traces.drag, callNumber('web_view_sample_at', x, ...plotSize()));
      else callNumber('web_view_pan', traces.lastX, x, ...plotSize());
      traces.drag >= 0 ? redraw() : drawPlot();
    }
    traces.lastX = x;
  });
  const release = (e) => {
    if (!traces.pointers.delete(e.pointerId) || !traces.shown) return;
    if (e.type === 'pointerup' && !traces.moved && !traces.pinched && traces.pointers.size === 0) {
      const which = e.button === 2 ? 1 : traces.tapCursor;
      callNumber('web_view_cursor', which, (callNumber('web_view_sample_at', pointX(e), ...plotSize())));
      redraw();
    }
    traces.drag = -1;
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('wheel', (e) => {
    if (!traces.shown) return;
    e.preventDefault();
    callNumber('web_view_zoom', pointX(e), PLOT.wheelStep ** (-e.deltaY / 100), ...plotSize());
    drawPlot();
  }, { passive: false });
  canvas.addEventListener('dblclick', () => { callNumber('web_view_fit'); drawPlot(); });
  canvas.addEventListener('keydown', (e) => {
    const steps = { '[': [0, -1], ']': [0, 1], '{': [1, -1], '}': [1, 1] }[e.key];
    if (!steps || !traces.shown) return;
    const state = JSON.parse(callText('web_view_state'));
    callNumber('web_view_cursor', steps[0], state.cursor[steps[0]] + steps[1]);
    redraw();
    e.preventDefault();
  });
  for (const [id, which] of [['tap-measuring', 0], ['tap-zero', 1]])
    $(id).onclick = () => {
      traces.tapCursor = which;
      $('tap-measuring').setAttribute('aria-pressed', String(which === 0));
      $('tap-zero').setAttribute('aria-pressed', String(which === 1));
    };
  $('vop-choice').onchange = (e) => { callNumber('web_view_vop', Number(e.target.value)); redraw(); };
  $('axis-choice').onchange = (e) => { callNumber('web_view_axis', Number(e.target.value)); drawPlot(); };
  $('difference-choice').onchange = (e) => { callNumber('web_view_difference', e.target.checked ? 1 : 0); drawPlot(); };
  $('fit-button').onclick = () => { callNumber('web_view_fit'); drawPlot(); };
  for (const [id, kind] of [['marker-button', 0], ['peak-button', 1], ['dip-button', 2]])
    $(id).onclick = () => { if (traces.shown && callNumber('web_view_marker', kind)) redraw(); };
  $('unmark-button').onclick = () => { callNumber('web_view_unmark', -1); redraw(); };
  $('csv-button').onclick = () => { if (traces.shown) download(callText('web_view_csv'), `${fileStem()}.csv`, 'text/csv'); };
  $('png-button').onclick = () => { if (traces.shown) downloadPng(); };
  $('svg-button').onclick = () => {
    if (traces.shown) download(plotSvg(1200, 600), `${fileStem()}.svg`, 'image/svg+xml');
  };
  $('report-button').onclick = printReport;
  new ResizeObserver(drawPlot).observe(canvas);
}
