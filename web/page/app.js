// The page around the instrument: the panel's keys (mouse, touch, arrow keys), the 100 ms tick and
// the frames, the LCD, the memory image kept in IndexedDB, the training lines, the help and the
// stored traces. The instrument itself is the desktop's core, compiled to WebAssembly (varek.js).
'use strict';

const KEY_CODES = { ArrowLeft: 37, ArrowDown: 40, ArrowRight: 39 };
const IMAGE = '/eeprom.bin';
const TEXTS = {
  help: ['Справка', 'Help'], traces: ['Записи', 'Stored traces'], line: ['Линия:', 'Line:'],
  lineFile: ['Открыть файл линии...', 'Open line file...'], download: ['Скачать образ памяти', 'Download image'],
  load: ['Загрузить образ...', 'Load image...'], csv: ['Скачать CSV', 'Download CSV'],
  tracesTitle: ['Записанные рефлектограммы', 'Stored traces'], empty: ['Записей нет.', 'No records.'],
  refused: ['Образ не принят: ', 'The image is refused: '], lineRefused: ['Линия не принята: ', 'The line is refused: '],
  title: ['Виртуальный прибор VAREK', 'Virtual VAREK instrument'],
  unreadable: ['не читается', 'unreadable'], metres: [' м', ' m'],
};

let varek = null;          // the WebAssembly module
let english = 0;           // the language of the instrument's screens, which the page follows
let helpTopics = {};
let shippedLines = [];
let lineName = 'Factory line';
let chosenRecord = null;
const held = new Set();    // key codes held down

const $ = (id) => document.getElementById(id);
const say = (text) => { $('message').textContent = text; };

// --- The memory image in IndexedDB: one record, the image's bytes, written at the instrument's commits.
function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(memoryDatabaseName(), 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
async function storeGet(key) {
  const db = await openStore();
  return new Promise((resolve, reject) => {
    const request = db.transaction('files').objectStore('files').get(key);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
let storing = Promise.resolve();
function storePut(key, bytes) {
  storing = storing.then(async () => {
    const db = await openStore();
    await new Promise((resolve, reject) => {
      const transaction = db.transaction('files', 'readwrite');
      transaction.objectStore('files').put(bytes, key);
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
  });
  return storing;
}
function keepImage() { return storePut('eeprom.bin', varek.FS.readFile(IMAGE)); }

// Calls a function of the core that returns a text. ccall cannot be used: while the instrument waits
// it takes every call for an asynchronous one.
function callText(name, ...args) {
  const pointers = [];
  const values = args.map((value) => {
    if (typeof value !== 'string') return value;
    const size = varek.lengthBytesUTF8(value) + 1;
    const pointer = varek._malloc(size);
    varek.stringToUTF8(value, pointer, size);
    pointers.push(pointer);
    return pointer;
  });
  try {
    return varek.UTF8ToString(varek['_' + name](...values));
  } finally {
    for (const pointer of pointers) varek._free(pointer);
  }
}

// --- Waking the instrument: its waits return to the page; every event that may end one wakes it.
function wake() {
  const resume = varek.varekResume;
  if (!resume) return;
  varek.varekResume = null;
  resume();
}
let shownHelp = -1;  // the help topic on show, followed as the screens change
function afterInstrument() {
  if (varek._web_take_commit()) keepImage();
  const language = varek._web_language();
  if (language !== english) applyLanguage(language);
  if (!$('help').hidden && varek._web_help_context() !== shownHelp) showHelp();
}

// A key goes down or up once, however many events report it.
function setKey(code, down) {
  if (held.has(code) === down) return;
  if (down) held.add(code);
  else held.delete(code);
  document.querySelector(`.key[data-code="${code}"]`).classList.toggle('down', down);
  (down ? varek._web_key_down : varek._web_key_up)(code);
  wake();
  afterInstrument();
}
const keyDown = (code) => setKey(code, true);
const keyUp = (code) => setKey(code, false);

// --- The LCD: 128 x 64 dots from the display memory (page * 128 + column, bit 0 the top dot).
function drawLcd() {
  const canvas = $('lcd');
  const scale = Math.max(1, Math.round(2 * (window.devicePixelRatio || 1)));
  if (canvas.width !== 128 * scale) { canvas.width = 128 * scale; canvas.height = 64 * scale; }
  const context = canvas.getContext('2d');
  const lit = varek._web_backlight();
  context.fillStyle = lit ? 'rgb(192,224,0)' : 'rgb(96,160,128)';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = '#000';
  const ram = varek.HEAPU8.subarray(varek._web_display(), varek._web_display() + 1024);
  for (let page = 0; page < 8; ++page)
    for (let column = 0; column < 128; ++column) {
      const bits = ram[page * 128 + column];
      for (let bit = 0; bit < 8; ++bit)
        if (bits & (1 << bit)) context.fillRect(column * scale, (page * 8 + bit) * scale, scale, scale);
    }
}

function frame() {
  if (varek._web_frame()) drawLcd();
  wake();
  afterInstrument();
  requestAnimationFrame(frame);
}
function tick() {
  varek._web_tick();
  wake();
  afterInstrument();
}

// --- Texts in the instrument's language.
function applyLanguage(language) {
  english = language;
  const t = (name) => TEXTS[name][english];
  document.documentElement.lang = english ? 'en' : 'ru';
  document.title = t('title');
  $('help-button').textContent = t('help');
  $('traces-button').textContent = t('traces');
  $('line-label').textContent = t('line');
  $('line-file-button').textContent = t('lineFile');
  $('download-button').textContent = t('download');
  $('load-button').textContent = t('load');
  $('csv-button').textContent = t('csv');
  $('traces-title').textContent = t('tracesTitle');
  showLineName();
  if (!$('help').hidden) showHelp();
  if (!$('traces').hidden) listTraces();
}

function showLineName() { $('line-name').textContent = TEXTS.line[english] + ' ' + lineName; }

function showHelp() {
  shownHelp = varek._web_help_context();
  const topic = helpTopics[shownHelp] || helpTopics[100];
  if (!topic) return;
  $('help-title').textContent = topic.title[english];
  $('help-text').innerHTML = helpHtml(topic.text[english]);
  $('help').hidden = false;
}

// --- Training lines: the file's bytes go to the core's reader as they are, as on the desktop.
function connectLine(bytes, source) {
  const pointer = varek._malloc(bytes.length || 1);
  varek.HEAPU8.set(bytes, pointer);
  let connected;
  try {
    connected = JSON.parse(callText('web_connect_line', pointer, bytes.length, source));
  } finally {
    varek._free(pointer);
  }
  if (connected.error) {
    say(TEXTS.lineRefused[english] + connected.error);
    return false;
  }
  lineName = connected.name;
  showLineName();
  wake();
  say('');
  return true;
}
async function connectShipped(file) {
  const bytes = new Uint8Array(await (await fetch('lines/' + file)).arrayBuffer());
  if (connectLine(bytes, file)) localStorage.setItem(memorySettingKey('varek-line'), file);
}

// --- Stored traces, read from the image by the core's export.
function listTraces() {
  const records = JSON.parse(callText('web_records', IMAGE));
  const list = $('trace-list');
  list.textContent = '';
  if (records.error) { say(records.error); return; }
  if (!records.length) list.textContent = TEXTS.empty[english];
  for (const record of records) {
    const item = document.createElement('li');
    item.textContent = `${record.name}  (${record.readable ? record.range + TEXTS.metres[english] : TEXTS.unreadable[english]})`;
    item.onclick = () => showTrace(record.index, item);
    list.append(item);
  }
  $('traces').hidden = false;
}
function showTrace(index, item) {
  const trace = JSON.parse(callText('web_record', IMAGE, index));
  if (trace.error) { say(trace.error); return; }
  for (const other of $('trace-list').children) other.classList.remove('chosen');
  item.classList.add('chosen');
  chosenRecord = trace;
  $('plot-name').textContent = `${trace.name}: L=${trace.distance}${TEXTS.metres[english]}`;
  $('csv-button').disabled = false;
  const canvas = $('plot'), context = canvas.getContext('2d');
  const { distances, samples } = trace;
  const first = distances[0], last = distances[distances.length - 1] || first + 1;
  const x = (d) => 10 + (d - first) / (last - first || 1) * (canvas.width - 20);
  const y = (s) => canvas.height - 10 - s / 255 * (canvas.height - 20);
  context.fillStyle = '#fff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.strokeStyle = '#c03020';
  context.beginPath();
  context.moveTo(x(trace.cursor), 0);
  context.lineTo(x(trace.cursor), canvas.height);
  context.stroke();
  context.strokeStyle = '#1c2228';
  context.beginPath();
  samples.forEach((s, i) => (i ? context.lineTo(x(distances[i]), y(s)) : context.moveTo(x(distances[i]), y(s))));
  context.stroke();
}

function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// A loaded image is judged as varek-disk check judges it; a refused one leaves the current image in
// place, and the findings are shown either way.
async function loadImage(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const candidate = '/candidate.bin';
  varek.FS.writeFile(candidate, bytes);
  const judged = judgeImage(JSON.parse(callText('web_check_image', candidate)), english);
  varek.FS.unlink(candidate);
  if (!judged.accept) {
    say(TEXTS.refused[english] + judged.text);
    return;
  }
  await storePut('eeprom.bin', bytes);
  if (judged.text) sessionStorage.setItem('varek-loaded', judged.text);
  location.reload();  // the instrument starts again on the new memory
}

function wireControls() {
  for (const key of document.querySelectorAll('.key')) {
    const code = Number(key.dataset.code);
    key.addEventListener('pointerdown', (e) => { key.setPointerCapture(e.pointerId); keyDown(code); e.preventDefault(); });
    for (const end of ['pointerup', 'pointercancel']) key.addEventListener(end, () => keyUp(code));
  }
  window.addEventListener('keydown', (e) => {
    const code = KEY_CODES[e.key];
    if (code === undefined || e.target.tagName === 'SELECT') return;
    e.preventDefault();
    if (!e.repeat) keyDown(code);  // a key held by the keyboard repeats in the instrument, not here
  });
  window.addEventListener('keyup', (e) => { if (KEY_CODES[e.key] !== undefined) keyUp(KEY_CODES[e.key]); });
  window.addEventListener('blur', () => { for (const code of [...held]) keyUp(code); });
  $('help-button').onclick = () => ($('help').hidden ? showHelp() : ($('help').hidden = true));
  $('traces-button').onclick = () => ($('traces').hidden ? listTraces() : ($('traces').hidden = true));
  $('download-button').onclick = () => download(varek.FS.readFile(IMAGE), 'eeprom.bin', 'application/octet-stream');
  $('load-button').onclick = () => $('image-file').click();
  $('image-file').onchange = (e) => e.target.files[0] && loadImage(e.target.files[0]);
  $('line-file-button').onclick = () => $('line-file').click();
  $('line-file').onchange = async (e) => {
    const file = e.target.files[0];
    if (file && connectLine(new Uint8Array(await file.arrayBuffer()), file.name)) $('line-select').value = '';
  };
  $('line-select').onchange = (e) => e.target.value && connectShipped(e.target.value);
  $('csv-button').onclick = () => chosenRecord && download(chosenRecord.csv, chosenRecord.name.trim() + '.csv', 'text/csv');
}

async function start() {
  // One instrument per memory: a second tab of the same place does not start one.
  if (!(await holdMemory())) {
    say(MEMORY_TEXTS.otherTab[navigator.language.startsWith('ru') ? 0 : 1]);
    return;
  }
  varek = await createVarek();
  const saved = await storeGet('eeprom.bin');
  if (saved) {
    varek.FS.writeFile(IMAGE, saved);
  } else {
    if (Number(callText('web_create_image', IMAGE, 0))) throw new Error('cannot make the memory image');
    await keepImage();
  }
  helpTopics = parseHelp(await (await fetch('VirtualVarek.hlp')).text());
  shippedLines = (await (await fetch('lines/index.txt')).text()).split('\n').filter(Boolean);
  for (const entry of shippedLines) {
    const [file, name] = entry.split('\t');
    $('line-select').append(new Option(name, file));
  }
  wireControls();
  applyLanguage(0);
  const line = localStorage.getItem(memorySettingKey('varek-line'));
  if (line && shippedLines.some((entry) => entry.startsWith(line + '\t'))) {
    $('line-select').value = line;
    await connectShipped(line);
  } else {
    $('line-select').value = 'factory.toml';
  }
  const loaded = sessionStorage.getItem('varek-loaded');
  if (loaded) {
    sessionStorage.removeItem('varek-loaded');
    say(loaded);
  }
  varek.ccall('web_start', null, ['number'], [0], { async: true });
  afterInstrument();
  drawLcd();
  setInterval(tick, 100);
  requestAnimationFrame(frame);
  // For the tests and the benchmark: the instrument's idleness, the display memory, the core's speed.
  window.varekPage = {
    idle: () => varek._web_idle() === 1,
    display: () => varek.HEAPU8.slice(varek._web_display(), varek._web_display() + 1024),
    worstCaseMs: (runs) => varek._web_worst_case_ms(runs),
  };
}

start().catch((error) => say(String(error)));
