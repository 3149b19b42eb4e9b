// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the instrument: the panel's keys (mouse, touch, arrow keys, a screen reader's
// buttons), the 100 ms tick while a key is held and the frames while the display changes, the screen
// read aloud, the power lamp and switching on again after a shutdown, the memory image kept in
// IndexedDB, the training lines, the toolbar's commands and the help. The instrument itself is the
// desktop's core, compiled to WebAssembly (varek.js).
'use strict';

const KEY_CODES = { ArrowLeft: 37, ArrowDown: 40, ArrowRight: 39 };
const KEY_F = 39;
const IMAGE = '/eeprom.bin';

let varek = null;          // the WebAssembly module
let running = false;       // the instrument is switched on
let helpTopics = {};
let lineName = ['', ''];  // the connected line's: Russian, English
const held = new Set();    // key codes held down
let tickTimer = 0;         // the 100 ms tick, running while a key is held

const $ = (id) => document.getElementById(id);
const say = (message) => { $('message').textContent = message; };

function keepImage() {
  return storePut('eeprom.bin', varek.FS.readFile(IMAGE)).catch((error) => say(text('notStored', String(error))));
}

// Calls a function of the core that returns a text. ccall cannot be used: while the instrument waits
// it takes every call for an asynchronous one.
// A string goes as a NUL-ended UTF-8 copy, bytes (a Uint8Array) as a copy the function is given the
// length of separately.
function callText(name, ...args) {
  const pointers = [];
  const values = args.map((value) => {
    if (value instanceof Uint8Array) {
      const pointer = varek._malloc(value.length || 1);
      varek.HEAPU8.set(value, pointer);
      pointers.push(pointer);
      return pointer;
    }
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
  // The commit's image is in the store already: the instrument waited for it (varekKeepImage).
  if (varek._web_take_commit() && !$('traces').hidden) listTraces();
  const language = varek._web_language();
  if (language !== english) applyLanguage(language);
  if (!$('help').hidden && varek._web_help_context() !== shownHelp) showHelp();
}

// A key goes down or up once, however many events report it. While the instrument is off, F switches
// it on, as on the instrument.
function setKey(code, down) {
  if (!running) {
    if (down && code === KEY_F && varek) switchOn();
    return;
  }
  if (held.has(code) === down) return;
  if (down) held.add(code);
  else held.delete(code);
  document.querySelector(`.key[data-code="${code}"]`).classList.toggle('down', down);
  (down ? varek._web_key_down : varek._web_key_up)(code);
  // Only a held key needs the instrument's tick (its hold counts in ticks); a page at rest wakes for
  // nothing.
  if (held.size && !tickTimer) tickTimer = setInterval(tick, 100);
  if (!held.size && tickTimer) tickTimer = (clearInterval(tickTimer), 0);
  wake();
  afterInstrument();
}
const keyDown = (code) => setKey(code, true);
const keyUp = (code) => setKey(code, false);
const releaseKeys = () => { for (const code of [...held]) keyUp(code); };

// A frame is asked for by the core whenever the display changes (or the memory is committed); none
// is requested while nothing changes.
let frameRequested = false;
function requestFrame() {
  if (frameRequested) return;
  frameRequested = true;
  requestAnimationFrame(frame);
}
function frame() {
  frameRequested = false;
  if (varek._web_frame()) {
    drawLcd();
    speakLater();
    if (!firstScreenShown) firstScreen();
  }
  wake();
  afterInstrument();
}

// What the first screen does not need waits for it (start): the help, the list of lines and the
// service worker's copies then come on a network no longer busy with the core.
let firstScreenShown = false;
let firstScreenDrawn = null;
const firstScreenPromise = new Promise((resolve) => { firstScreenDrawn = resolve; });
function firstScreen() {
  if (!varek.HEAPU8.subarray(varek._web_display(), varek._web_display() + 1024).some(Boolean)) return;
  firstScreenShown = true;
  firstScreenDrawn();
}

// The help and the list of shipped lines, fetched once.
let texts = null;
function loadTexts() {
  texts ||= Promise.all(['VirtualVarek.hlp', 'lines/index.txt'].map((file) => fetch(file).then((answer) => answer.text())))
    .then(([help, lineIndex]) => {
      helpTopics = parseHelp(help);
      fillLineList(lineIndex);
      // Nothing but the factory line connected so far: it is named now.
      if (!lineName[0] && !lineName[1]) {
        $('line-select').value = 'factory.toml';
        lineName = [lineEntries[0].nameRu, lineEntries[0].name];
        showLineName();
      }
    });
  return texts;
}

// --- The screen read aloud: the core's reading of the display in a polite live region, row by row,
// once the screen has settled (not at every column it draws). Only the rows that changed are
// written, so a screen reader says those.
let speechTimer = 0;
function speakLater() {
  clearTimeout(speechTimer);
  speechTimer = setTimeout(speak, 300);
}
function speak() {
  if (!running) return;
  if (!varek._web_idle()) {
    speakLater();
    return;
  }
  const rows = callText('web_lcd_speech').split('\n').filter(Boolean);
  const region = $('lcd-speech');
  while (region.children.length > rows.length) region.lastChild.remove();
  rows.forEach((row, i) => {
    const line = region.children[i] || region.appendChild(document.createElement('p'));
    if (line.textContent !== row) line.textContent = row;
  });
}
function tick() {
  varek._web_tick();
  wake();
  afterInstrument();
}

// --- Power: the lamp is lit while the instrument runs; its shutdown ends the core's start call.
function showLamp(on) {
  const lamp = $('lamp');
  lamp.classList.toggle('on', on);
  lamp.dataset.label = lamp.dataset.tip = on ? 'lampOn' : 'lamp';
  lamp.setAttribute('aria-label', text(lamp.dataset.label));
  lamp.title = text(lamp.dataset.tip);
}
function switchOn() {
  running = true;
  showLamp(true);
  $('lcd-note').textContent = '';
  $('lcd-note').hidden = true;
  varek.ccall('web_start', null, ['number'], [0], { async: true }).then(switchedOff);
  afterInstrument();
  drawLcd();
}
function switchedOff() {
  running = false;
  releaseKeys();
  for (const key of document.querySelectorAll('.key')) key.classList.remove('down');
  showLamp(false);
  $('lcd-speech').textContent = '';
  drawLcd();
  showNote('switchedOff', true);
}

// A note over the LCD: loading, switched off (with its button), or why the page cannot run.
function showNote(name, withButton = false, ...args) {
  const note = $('lcd-note');
  note.hidden = false;
  note.textContent = '';
  const line = document.createElement('p');
  line.dataset.text = name;
  line.textContent = text(name, ...args);
  note.append(line);
  if (withButton) {
    const button = document.createElement('button');
    button.className = 'tool';
    button.dataset.text = 'powerOn';
    button.textContent = text('powerOn');
    button.onclick = () => { switchOn(); focusInstrument(); };
    note.append(button);
  }
}

// --- Texts in the instrument's language.
function applyLanguage(language) {
  english = language;
  // The application installed from the page is named in the page's language.
  document.querySelector('link[rel="manifest"]').href = english ? 'manifest.en.webmanifest' : 'manifest.webmanifest';
  localStorage.setItem(memorySettingKey('varek-language'), String(language));
  applyTexts();
  showLineName();
  if (!varek) return;
  labelLineEditor();
  if (!$('practice').hidden) showPractice();
  if (!$('guide').hidden) showGuide(0);
  if (!$('help').hidden) showHelp();
  if (!$('traces').hidden) listTraces();
}

function showLineName() { $('line-name').textContent = lineName[english] ? `${text('line')} ${lineName[english]}` : ''; }

function showHelp() {
  shownHelp = varek._web_help_context();
  const topic = helpTopics[shownHelp] || helpTopics[100];
  if (!topic) return;
  $('help-title').textContent = topic.title[english];
  $('help-text').innerHTML = helpHtml(topic.text[english]) + guideLinkHtml(topic, english);
  $('help').hidden = false;
}

// --- Training lines.
// A line file as the core's reader takes it: its bytes as they are, so the page refuses what the
// desktop refuses (a NUL byte, text that is not UTF-8).
function lineBytes(line) { return typeof line === 'string' ? new TextEncoder().encode(line) : line; }

// Connects a line file (its text or its bytes); `shownName` ([Russian, English]) names it on the panel
// instead of the file's own names.
// `setsVop`: the VOP an exercise's line sets the instrument to as it is connected (0: none).
function connectLine(line, source, shownName, setsVop = 0) {
  const bytes = lineBytes(line);
  const connected = JSON.parse(callText('web_connect_line', bytes, bytes.length, source, setsVop));
  if (connected.error) {
    say(text('lineRefused', connected.error[english]));
    return false;
  }
  lineName = shownName || [connected.name_ru, connected.name];
  showLineName();
  wake();
  say('');
  return true;
}
async function connectShipped(file) {
  const bytes = new Uint8Array(await (await fetch('lines/' + file)).arrayBuffer());
  if (connectLine(bytes, file)) localStorage.setItem(memorySettingKey('varek-line'), file);
}

function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// A loaded image is judged as varek-disk check judges it; a refused one leaves the current image in
// place, and the findings are shown either way. An accepted one replaces the memory only when the
// visitor says so.
async function loadImage(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const candidate = '/candidate.bin';
  varek.FS.writeFile(candidate, bytes);
  const judged = judgeImage(JSON.parse(callText('web_check_image', candidate)));
  varek.FS.unlink(candidate);
  if (!judged.accept) {
    say(judged.text);
    return;
  }
  const current = JSON.parse(callText('web_records', IMAGE));
  const downloadCurrent = () => download(varek.FS.readFile(IMAGE), 'eeprom.bin', 'application/octet-stream');
  if (!(await askReplaceMemory(file.name, Array.isArray(current) ? current.length : 0, downloadCurrent))) return;
  await storePut('eeprom.bin', bytes);
  if (judged.text) sessionStorage.setItem(memorySettingKey('varek-loaded'), judged.text);
  location.reload();  // the instrument starts again on the new memory
}

// The toolbar's commands, in their order. Features that come later add theirs here.
function buildToolbar() {
  toolbar.addChoice({ id: 'line-select', label: 'line', change: (file) => file && connectShipped(file) });
  toolbar.addButton({ id: 'line-file-button', label: 'lineFile', tip: 'lineFileTip', action: () => $('line-file').click() });
  // The line editor opens and closes itself (wireLineEditor) and names its button (labelLineEditor).
  toolbar.addButton({ id: 'line-editor-button', label: 'lineEditor', action: () => {} });
  toolbar.addButton({
    id: 'download-button', label: 'download', tip: 'downloadTip',
    action: () => download(varek.FS.readFile(IMAGE), 'eeprom.bin', 'application/octet-stream'),
  });
  toolbar.addButton({ id: 'load-button', label: 'load', tip: 'loadTip', action: () => $('image-file').click() });
  toolbar.addSection({ id: 'help-button', label: 'help', sectionId: 'help', open: () => loadTexts().then(showHelp) });
  toolbar.addSection({ id: 'traces-button', label: 'traces', tip: 'tracesTip', sectionId: 'traces', open: listTraces });
  toolbar.addSection({ id: 'practice-button', label: 'practice', sectionId: 'practice', open: showPractice });
  toolbar.addSection({ id: 'guide-button', label: 'guide', sectionId: 'guide', open: () => showGuide(0) });
}

// The arrow keys press the instrument's keys while the focus is on the instrument or nowhere;
// elsewhere (the guide's text, a select, a field) they do what they do there.
function forInstrument(target) {
  return !(target instanceof Element) || target === document.body || target === document.documentElement
    || !!target.closest('#panel');
}

function wireControls() {
  for (const key of document.querySelectorAll('.key')) {
    const code = Number(key.dataset.code);
    key.addEventListener('pointerdown', (e) => { key.setPointerCapture(e.pointerId); keyDown(code); e.preventDefault(); });
    for (const end of ['pointerup', 'pointercancel']) key.addEventListener(end, () => keyUp(code));
    // A click without a pointer (Enter or Space on the focused key, a screen reader's activation) is
    // one press.
    key.addEventListener('click', (e) => {
      if (e.detail !== 0) return;
      keyDown(code);
      keyUp(code);
    });
  }
  window.addEventListener('keydown', (e) => {
    const code = KEY_CODES[e.key];
    // A question the page asks (a modal dialog) holds the keys until it is answered.
    if (code === undefined || !forInstrument(e.target) || document.querySelector('dialog[open]')) return;
    e.preventDefault();
    if (!e.repeat) keyDown(code);  // a key held by the keyboard repeats in the instrument, not here
  }, { capture: true });
  window.addEventListener('keyup', (e) => { if (KEY_CODES[e.key] !== undefined) keyUp(KEY_CODES[e.key]); }, { capture: true });
  // A hidden page or a window that lost the focus gets no key-up: its keys are released now.
  window.addEventListener('blur', releaseKeys);
  document.addEventListener('visibilitychange', () => { if (document.hidden) releaseKeys(); });
  // The choice is cleared at once, so that the same file can be chosen again after a "Cancel".
  $('image-file').onchange = (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) loadImage(file);
    focusInstrument();
  };
  $('line-file').onchange = async (e) => {
    const file = e.target.files[0];
    if (file && connectLine(new Uint8Array(await file.arrayBuffer()), file.name)) $('line-select').value = '';
    focusInstrument();
  };
  wirePlot();
  wirePractice();
  wireLineEditor();
  wireGuide();
}

// The reason the core did not load, in one line: the file the server does not give, or the first
// sentence of the engine's own, long and technical, text.
async function coreFailure(error) {
  if (typeof createVarek !== 'function') return 'varek.js';
  const answer = await fetch('varek.wasm', { method: 'HEAD', cache: 'no-store' }).catch(() => null);
  if (answer && !answer.ok) return `varek.wasm: HTTP ${answer.status}`;
  const message = String(error && error.message ? error.message : error);
  return message.split(/[.\n]/)[0].replace(/^(RuntimeError|TypeError|ReferenceError): /, '').slice(0, 160);
}

async function loadCore() {
  let aborted = null;
  try {
    if (typeof createVarek !== 'function') throw new Error('varek.js');
    return await createVarek({ onAbort: (what) => { aborted = what; }, printErr: () => {}, onFrameWanted: requestFrame });
  } catch (error) {
    throw new Error(await coreFailure(aborted || error));
  }
}

async function start() {
  // A first visit speaks the browser's language (Russian for Russian, English for any other); the
  // instrument's own setting decides from then on.
  const chosen = localStorage.getItem(memorySettingKey('varek-language'));
  english = chosen === null ? Number(!/^ru\b/i.test(navigator.language || '')) : Number(chosen) === 1 ? 1 : 0;
  buildToolbar();
  applyTexts();
  fitLcd();
  wireLcd();
  document.documentElement.classList.remove('starting');
  if (location.protocol === 'file:') {
    showNote('fileOpened');
    return;
  }
  // One instrument per memory: a second tab of the same place starts none.
  if (!(await holdMemory())) {
    showNote('otherTab');
    return;
  }
  showNote('loading');
  try {
    varek = await loadCore();
  } catch (error) {
    showNote('coreFailed', false, error.message);
    return;
  }
  varek.varekKeepImage = keepImage;
  const saved = await storeGet('eeprom.bin');
  if (saved) {
    varek.FS.writeFile(IMAGE, saved);
  } else {
    if (Number(callText('web_create_image', IMAGE, english))) throw new Error('cannot make the memory image');
    await keepImage();
  }
  wireControls();
  // The instrument starts on its factory line; a training line chosen before is plugged in again (its
  // list first: on a return visit the worker's copy answers at once).
  const line = localStorage.getItem(memorySettingKey('varek-line'));
  if (line && line !== 'factory.toml') await loadTexts();
  if (line && line !== 'factory.toml' && isShippedLine(line)) {
    $('line-select').value = line;
    await connectShipped(line);
  }
  applyLanguage(english);
  const loaded = sessionStorage.getItem(memorySettingKey('varek-loaded'));
  if (loaded) {
    sessionStorage.removeItem(memorySettingKey('varek-loaded'));
    say(loaded);
  }
  scormStart();
  await practiceFromLink();
  window.addEventListener('hashchange', practiceFromLink);
  toolbar.enable();
  switchOn();
  requestFrame();
  focusInstrument();
  await firstScreenPromise;
  registerWorker();
  await loadTexts();
  // For the tests and the benchmarks: the instrument's idleness, the display memory, the core's speed.
  window.varekPage = {
    idle: () => varek._web_idle() === 1,
    running: () => running,
    display: () => varek.HEAPU8.slice(varek._web_display(), varek._web_display() + 1024),
    worstCaseMs: (runs, busy = false) => varek._web_worst_case_ms(runs, busy ? 1 : 0),
    kindFrameMs: (runs) => varek._web_kind_frame_ms(runs),
  };
}

$('version').textContent = 'Virtual VAREK ' + VAREK_VERSION;
start().catch((error) => say(String(error)));
