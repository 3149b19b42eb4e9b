// The stored traces, read from the memory image by the core's export: the list (following the
// instrument's saves), and the chosen record's plot with its distance and sample axes and the two
// cursors as the desktop window shows them. A click puts the measuring cursor, a right click the zero
// cursor, a drag moves the cursor under the pointer; with the plot focused "[" "]" step the measuring
// cursor and "{" "}" the zero cursor by one sample.
'use strict';

const PLOT = {
  margin: { left: 44, right: 12, top: 40, bottom: 34 },
  first: '#14288c', measuring: '#c80000', zero: '#006ec8', grid: '#e1e1e1', grab: 8,
};
const traces = { shown: null, cursor: [0, 0], drag: -1, moved: false, pressX: 0 };

function listTraces() {
  const records = JSON.parse(callText('web_records', IMAGE));
  const list = document.getElementById('trace-list');
  list.textContent = '';
  if (records.error) { say(records.error[english]); return; }
  if (!records.length) list.textContent = text('empty');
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
  document.getElementById('traces').hidden = false;
  // The record on show stays when it is still there under its name; otherwise the plot is cleared.
  const shown = traces.shown;
  if (shown && records.some((r) => r.index === shown.index && r.name === shown.name)) showTrace(shown.index, true);
  else clearTrace();
}

function clearTrace() {
  traces.shown = null;
  document.getElementById('csv-button').disabled = true;
  document.getElementById('readout').textContent = '';
  drawPlot();
}

function showTrace(index, keepCursors = false) {
  const trace = JSON.parse(callText('web_record', IMAGE, index));
  if (trace.error) { say(trace.error[english]); return; }
  trace.index = index;
  const before = traces.shown;
  traces.shown = trace;
  if (!(keepCursors && before && before.samples.length === trace.samples.length))
    traces.cursor = [trace.cursorSample, trace.zeroSample];
  for (const button of document.querySelectorAll('#trace-list .record'))
    button.setAttribute('aria-current', String(Number(button.dataset.index) === index));
  document.getElementById('csv-button').disabled = false;
  showCursors();
}

function setCursor(which, sample) {
  const last = traces.shown.samples.length - 1;
  traces.cursor[which] = Math.max(0, Math.min(last, sample));
  showCursors();
}

function showCursors() {
  const [measuring, zero] = traces.cursor;
  const readout = JSON.parse(callText('web_cursor_readout', measuring, zero));
  traces.distance = readout.distance;
  document.getElementById('readout').textContent = text('readout', readout.measuring, readout.zero, readout.distance);
  drawPlot();
}

// The plot's canvas has as many pixels as the screen shows, so its lines stay sharp at any zoom.
function plotGeometry(canvas) {
  const { left, right, top, bottom } = PLOT.margin;
  const width = canvas.clientWidth, height = canvas.clientHeight;
  const trace = traces.shown;
  const from = trace.distances[0], to = trace.distances[trace.distances.length - 1];
  const data = { left, top, right: width - right, bottom: height - bottom };
  const x = (metres) => data.left + (to > from ? ((metres - from) / (to - from)) * (data.right - data.left) : 0);
  const y = (sample) => data.bottom - (sample / 255) * (data.bottom - data.top);
  return { width, height, data, from, to, x, y };
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `span`.
function tickStep(span, ticks) {
  const raw = span / ticks;
  const power = 10 ** Math.floor(Math.log10(raw));
  for (const m of [1, 2, 5]) if (m * power >= raw) return m * power;
  return 10 * power;
}

function drawPlot() {
  const canvas = document.getElementById('plot');
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(canvas.clientWidth * ratio), height = Math.round(canvas.clientHeight * ratio);
  if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
  const context = canvas.getContext('2d');
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.fillStyle = '#fff';
  context.fillRect(0, 0, canvas.clientWidth, canvas.clientHeight);
  if (!traces.shown || !traces.shown.samples.length) return;
  const trace = traces.shown;
  const g = plotGeometry(canvas);
  const { data } = g;
  context.font = '11px "DejaVu Sans", Arial, sans-serif';
  context.lineWidth = 1;
  // Distance axis.
  const span = g.to - g.from;
  if (span > 0) {
    const step = tickStep(span, Math.max(3, Math.floor((data.right - data.left) / 70)));
    const decimals = step >= 1 ? 0 : Math.ceil(-Math.log10(step));
    context.textAlign = 'center';
    context.textBaseline = 'top';
    for (let m = Math.ceil(g.from / step) * step; m <= g.to + step * 1e-9; m += step) {
      const x = Math.round(g.x(m)) + 0.5;
      context.strokeStyle = PLOT.grid;
      line(context, x, data.top, x, data.bottom);
      context.strokeStyle = '#000';
      line(context, x, data.bottom, x, data.bottom + 4);
      context.fillStyle = '#000';
      context.fillText((Math.abs(m) < step * 1e-6 ? 0 : m).toFixed(decimals), x, data.bottom + 6);
    }
  }
  // Sample axis.
  context.textAlign = 'right';
  context.textBaseline = 'middle';
  for (const value of [0, 64, 128, 192, 255]) {
    const y = Math.round(g.y(value)) + 0.5;
    context.strokeStyle = PLOT.grid;
    line(context, data.left, y, data.right, y);
    context.fillStyle = '#000';
    context.fillText(String(value), data.left - 5, y);
  }
  context.strokeStyle = '#000';
  context.strokeRect(Math.round(data.left) + 0.5, Math.round(data.top) + 0.5,
                     Math.round(data.right - data.left), Math.round(data.bottom - data.top));
  context.textBaseline = 'alphabetic';
  context.fillText(text('distanceAxis'), data.right, g.height - 3);
  context.textAlign = 'left';
  context.fillText(text('sampleAxis'), 4, data.top - 12);
  // Title and L, then the trace and the cursors inside the frame.
  context.font = 'bold 12px "DejaVu Sans", Arial, sans-serif';
  context.fillStyle = PLOT.first;
  context.fillText(`${trace.index + 1}  ${trace.name}`, 4, 14);
  context.textAlign = 'right';
  context.fillStyle = PLOT.measuring;
  context.fillText(`L = ${text('metres', traces.distance)}`, g.width - 4, 14);
  context.save();
  context.beginPath();
  context.rect(data.left, data.top, data.right - data.left, data.bottom - data.top);
  context.clip();
  context.strokeStyle = PLOT.first;
  context.lineWidth = 1.2;
  context.beginPath();
  trace.samples.forEach((s, i) => (i ? context.lineTo : context.moveTo).call(context, g.x(trace.distances[i]), g.y(s)));
  context.stroke();
  context.lineWidth = 1.5;
  for (const which of [1, 0]) {
    const x = g.x(trace.distances[traces.cursor[which]]);
    context.strokeStyle = which ? PLOT.zero : PLOT.measuring;
    context.setLineDash(which ? [5, 4] : []);
    line(context, x, data.top, x, data.bottom);
  }
  context.restore();
}

function line(context, x1, y1, x2, y2) {
  context.beginPath();
  context.moveTo(x1, y1);
  context.lineTo(x2, y2);
  context.stroke();
}

// The sample nearest to the pointer's distance.
function sampleAtX(x) {
  const g = plotGeometry(document.getElementById('plot'));
  const metres = g.from + ((x - g.data.left) / (g.data.right - g.data.left)) * (g.to - g.from);
  let best = 0;
  traces.shown.distances.forEach((d, i) => {
    if (Math.abs(d - metres) < Math.abs(traces.shown.distances[best] - metres)) best = i;
  });
  return best;
}

function wirePlot() {
  const canvas = document.getElementById('plot');
  const pointX = (e) => e.clientX - canvas.getBoundingClientRect().left;
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('pointerdown', (e) => {
    if (!traces.shown) return;
    canvas.setPointerCapture(e.pointerId);
    traces.pressX = pointX(e);
    traces.moved = false;
    const g = plotGeometry(canvas);
    traces.drag = [0, 1].find((i) => Math.abs(g.x(traces.shown.distances[traces.cursor[i]]) - traces.pressX) <= PLOT.grab) ?? -1;
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!traces.shown || !canvas.hasPointerCapture(e.pointerId)) return;
    traces.moved = traces.moved || Math.abs(pointX(e) - traces.pressX) > 3;
    if (traces.moved && traces.drag >= 0) setCursor(traces.drag, sampleAtX(pointX(e)));
  });
  canvas.addEventListener('pointerup', (e) => {
    if (!traces.shown) return;
    if (!traces.moved && (e.button === 0 || e.button === 2)) setCursor(e.button === 2 ? 1 : 0, sampleAtX(pointX(e)));
    traces.drag = -1;
  });
  canvas.addEventListener('keydown', (e) => {
    const steps = { '[': [0, -1], ']': [0, 1], '{': [1, -1], '}': [1, 1] }[e.key];
    if (!steps || !traces.shown) return;
    setCursor(steps[0], traces.cursor[steps[0]] + steps[1]);
    e.preventDefault();
  });
  new ResizeObserver(drawPlot).observe(canvas);
}
