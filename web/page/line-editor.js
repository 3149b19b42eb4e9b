// SPDX-License-Identifier: GPL-3.0-or-later
// The line list by group and the line editor of the page: the cable and the events of each input by
// kind, to add, change and remove; every change is connected at once (the core reads the line as a
// line file and refuses it as it refuses a file), and the line is saved and opened as a line file.
'use strict';

const LINE_TEXTS = {
  groups: { ends: ['Концы линии', 'Line ends'], faults: ['Повреждения', 'Faults'], measuring: ['Измерение', 'Measuring'] },
  editor: ['Редактор линии', 'Line editor'], name: ['Название (англ.)', 'Name (English)'],
  name_ru: ['Название (рус.)', 'Name (Russian)'], cable: ['Кабель', 'Cable'],
  mustBeNumber: ['должно быть числом', 'must be a number'],
  impedance: ['Волновое сопротивление, Ом', 'Impedance, ohm'], attenuation: ['Затухание, дБ/км', 'Attenuation, dB/km'],
  attenuationMhz: ['На частоте, МГц', 'At frequency, MHz'], library: ['Кабель из библиотеки', 'Library cable'],
  ownValues: ['свои значения', 'its own values'],
  input: ['Вход', 'Input'], same: ['Вход 2 как вход 1', 'Input 2 as input 1'], add: ['Добавить', 'Add'],
  remove: ['Удалить', 'Remove'], open: ['Открыть...', 'Open...'], save: ['Сохранить', 'Save'],
  close: ['Закрыть', 'Close'],
  kind: ['Вид события', 'Kind of event'], newKind: ['Вид нового события', 'Kind of a new event'],
  inputShown: ['Вход, события которого показаны', 'The input whose events are shown'],
  keys: {
    at_m: ['Расстояние, м', 'Distance, m'], at: ['Время линии', 'Line time'], resistance_ohm: ['Сопротивление, Ом', 'Resistance, ohm'],
    length_m: ['Длина, м', 'Length, m'], impedance_ohm: ['Волновое сопротивление, Ом', 'Impedance, ohm'], vop: ['VOP', 'VOP'],
    attenuation_db_per_km: ['Затухание, дБ/км', 'Attenuation, dB/km'], amplitude: ['Амплитуда', 'Amplitude'],
    width: ['Ширина', 'Width'],
  },
  kinds: {
    open: ['Обрыв (открытый конец)', 'Open'], short: ['Короткое замыкание', 'Short'],
    resistive: ['Сопротивление между проводами', 'Resistance between the wires'],
    series: ['Плохой контакт (в проводе)', 'Bad joint (in one wire)'], water: ['Влага', 'Water'],
    cable_change: ['Смена кабеля', 'Change of cable'], bridged_tap: ['Отвод', 'Bridged tap'],
    load_coil: ['Пупиновская катушка', 'Load coil'], split: ['Расщепление пары', 'Split pair'],
    reflection: ['Отражение (амплитуда)', 'Reflection (amplitude)'],
  },
};
// What a new event of a kind starts with: a plausible fault, not a zero.
const KIND_DEFAULTS = { resistance_ohm: 100, length_m: 50, impedance_ohm: 75 };

let lineEntries = [];      // the shipped lines: {file, name, nameRu, group}
let libraryCables = null;  // the cable library's cable types: {name, name_ru, cable}, asked of the core once
let chosenLibraryCable = '';  // the type last chosen: of two types with the same values it stays shown
let editedLine = null;     // the line as the editor holds it (the core's description of a line file)
let editedInput = 0;

// --- The line list: the shipped lines in their groups, named in the instrument's language.
function fillLineList(index) {
  lineEntries = index.split('\n').filter(Boolean).map((entry) => {
    const [file, name, nameRu, group] = entry.split('\t');
    return { file, name, nameRu: nameRu || name, group: group || '' };
  });
  labelLineList();
}
function labelLineList() {
  const select = $('line-select');
  const chosen = select.value;
  select.textContent = '';
  const option = (entry) => new Option(english ? entry.name : entry.nameRu, entry.file);
  for (const [group, title] of Object.entries(LINE_TEXTS.groups)) {
    const members = lineEntries.filter((entry) => entry.group === group);
    if (!members.length) continue;
    const optgroup = document.createElement('optgroup');
    optgroup.label = title[english];
    for (const entry of members) optgroup.append(option(entry));
    select.append(optgroup);
  }
  for (const entry of lineEntries.filter((e) => !LINE_TEXTS.groups[e.group])) select.append(option(entry));
  select.value = chosen;
}
const isShippedLine = (file) => lineEntries.some((entry) => entry.file === file);

// --- The line file the editor writes: the keys as the core gave them, in the order a file has them
// (without what the core adds for showing: a reflection's place in metres, "shown_m").
function tomlValue(value) { return typeof value === 'string' ? JSON.stringify(value) : String(value); }
function lineFileText(line) {
  const out = [];
  const key = (name, value) => out.push(`${name} = ${tomlValue(value)}`);
  key('name', line.name);
  for (const name of ['name_ru', 'group', 'comment', 'comment_ru']) if (line[name]) key(name, line[name]);
  if (line.noise) key('noise', line.noise);
  if (line.noise_seed) key('noise_seed', line.noise_seed);
  if (line.smoothing !== 20) key('smoothing', line.smoothing);
  if (line.second_listed && !line.inputs[1].events.length) out.push('input2 = []');
  out.push('', '[cable]');
  for (const [name, value] of Object.entries(line.cable)) key(name, value);
  line.inputs.forEach((input, i) => {
    const own = Object.entries(input.cable).filter(([name, value]) => value !== line.cable[name]);
    if (!own.length) return;
    out.push('', `[cable.input${i + 1}]`);
    for (const [name, value] of own) key(name, value);
  });
  line.inputs.forEach((input, i) => {
    if (i === 1 && !line.second_listed) return;
    for (const event of input.events) {
      out.push('', `[[input${i + 1}]]`);
      for (const [name, value] of Object.entries(event)) if (name !== 'shown_m') key(name, value);
    }
  });
  return out.join('\n') + '\n';
}

// --- The editor.
function describeLine(line, source) {
  const bytes = lineBytes(line);
  return JSON.parse(callText('web_describe_line', bytes, bytes.length, source));
}

function applyEditedLine() {
  if (connectLine(lineFileText(editedLine), LINE_TEXTS.editor[1])) $('line-select').value = '';
}

// A labelled field. A number field takes only a number, with a decimal point or a decimal comma
// alike: an empty field (unless `optional`, which then drops the key) or a text that is no number is
// refused with the sentence the line's own refusals use, and the field shows its value again.
function editorField(label, value, onChange, { optional = false, numeric = typeof value !== 'string', ...attributes } = {}) {
  const wrap = document.createElement('label');
  const caption = document.createElement('span');
  caption.textContent = label;
  const input = document.createElement('input');
  Object.assign(input, { type: 'text', value }, numeric ? { inputMode: 'decimal' } : {}, attributes);
  let shown = input.value;
  input.onchange = () => {
    if (!numeric) { onChange(input.value); return; }
    const typed = input.value.trim();
    const number = /^-?(\d+[.,]?\d*|[.,]\d+)(e[-+]?\d+)?$/i.test(typed) ? Number(typed.replace(',', '.')) : NaN;
    if (Number.isNaN(number) && !(optional && typed === '')) {
      say(text('lineRefused', `${label}: ${LINE_TEXTS.mustBeNumber[english]}`));
      input.value = shown;
      return;
    }
    shown = input.value;
    onChange(Number.isNaN(number) ? '' : number);
  };
  wrap.append(caption, input);
  return wrap;
}

// The name a saved line file is offered under: the line's name in letters, digits and dashes.
function suggestedFileName(line) {
  const stem = (line.name || line.name_ru || '').replace(/[^\p{L}\p{N}]+/gu, '-').replace(/^-+|-+$/g, '').toLowerCase();
  return (stem || 'line') + '.toml';
}

// The cable library's types: choosing one sets the input's cable; the choice shows the type whose
// values the cable has, else "its own values".
const CABLE_KEYS = ['vop', 'impedance_ohm', 'attenuation_db_per_km', 'attenuation_mhz'];
function showLibraryCable(select, shown) {
  const fits = (i) => i !== '' && CABLE_KEYS.every((key) => libraryCables[Number(i)].cable[key] === shown[key]);
  const first = libraryCables.findIndex((_, i) => fits(String(i)));
  select.value = fits(chosenLibraryCable) ? chosenLibraryCable : first < 0 ? '' : String(first);
}
function librarySelect(onChoose) {
  libraryCables ??= JSON.parse(callText('web_library_cables'));
  const wrap = document.createElement('label');
  wrap.className = 'editor-library';
  const caption = document.createElement('span');
  caption.textContent = LINE_TEXTS.library[english];
  const select = document.createElement('select');
  select.id = 'line-editor-library';
  select.append(new Option(LINE_TEXTS.ownValues[english], ''));
  libraryCables.forEach((entry, i) => select.append(new Option(english ? entry.name : entry.name_ru, i)));
  select.onchange = () => {
    chosenLibraryCable = select.value;
    if (select.value !== '') onChoose(libraryCables[Number(select.value)].cable);
  };
  wrap.append(caption, select);
  return wrap;
}

function kindSelect(chosen, label) {
  const select = document.createElement('select');
  select.setAttribute('aria-label', label[english]);
  for (const kind of Object.keys(editedLine.kinds).concat(chosen === 'reflection' ? ['reflection'] : []))
    select.append(new Option(LINE_TEXTS.kinds[kind][english], kind));
  select.value = chosen;
  return select;
}

// A new event of `kind` at `metres`, with the keys its kind needs.
function newEvent(kind, metres) {
  const event = { kind, at_m: metres };
  const { keys, required } = editedLine.kinds[kind];
  keys.slice(0, required).forEach((name) => { event[name] = KIND_DEFAULTS[name]; });
  return event;
}

function drawEditor() {
  const t = (pair) => pair[english];
  const box = $('line-editor');
  box.textContent = '';
  const title = document.createElement('h2');
  title.textContent = t(LINE_TEXTS.editor);
  box.append(title);
  const input = editedLine.inputs[editedInput];
  const ownEvents = editedInput === 0 || editedLine.second_listed;
  const head = document.createElement('div');
  head.className = 'editor-fields';
  head.append(editorField(t(LINE_TEXTS.name), editedLine.name, (v) => { editedLine.name = v; applyEditedLine(); }));
  head.append(editorField(t(LINE_TEXTS.name_ru), editedLine.name_ru || '', (v) => { editedLine.name_ru = v; applyEditedLine(); }));
  const setCable = (name, v) => {
    // The line's cable: input 2 follows it unless its pair has a cable of its own.
    if (editedInput === 0) {
      if (editedLine.inputs[1].cable[name] === editedLine.cable[name]) editedLine.inputs[1].cable[name] = v;
      editedLine.cable[name] = v;
    }
    input.cable[name] = v;
  };
  const library = librarySelect((chosen) => {
    for (const key of CABLE_KEYS) setCable(key, chosen[key]);
    // Read back, so a reflection placed by line time shows its metres at the new VOP.
    const described = describeLine(lineFileText(editedLine), LINE_TEXTS.editor[1]);
    if (!described.error) editedLine = described;
    drawEditor();
    applyEditedLine();
  });
  const choice = library.querySelector('select');
  showLibraryCable(choice, input.cable);
  const cable = (name) => (v) => { setCable(name, v); showLibraryCable(choice, input.cable); applyEditedLine(); };
  head.append(library);
  head.append(editorField('VOP', input.cable.vop, cable('vop'), { min: 0, max: 6000, step: 1 }));
  head.append(editorField(t(LINE_TEXTS.impedance), input.cable.impedance_ohm, cable('impedance_ohm'), { min: 1 }));
  head.append(editorField(t(LINE_TEXTS.attenuation), input.cable.attenuation_db_per_km, cable('attenuation_db_per_km'), { min: 0 }));
  head.append(editorField(t(LINE_TEXTS.attenuationMhz), input.cable.attenuation_mhz, cable('attenuation_mhz'), { min: 0.01 }));
  const inputs = document.createElement('select');
  inputs.id = 'line-editor-input';
  inputs.setAttribute('aria-label', t(LINE_TEXTS.inputShown));
  [1, 2].forEach((n) => inputs.append(new Option(`${t(LINE_TEXTS.input)} ${n}`, n - 1)));
  inputs.value = editedInput;
  inputs.onchange = () => { editedInput = Number(inputs.value); drawEditor(); };
  const same = document.createElement('label');
  const check = document.createElement('input');
  check.type = 'checkbox';
  check.checked = !editedLine.second_listed;
  check.onchange = () => {
    editedLine.second_listed = !check.checked;
    // Input 2 of its own starts as a copy of input 1's events.
    if (editedLine.second_listed && !editedLine.inputs[1].events.length)
      editedLine.inputs[1].events = structuredClone(editedLine.inputs[0].events);
    drawEditor();
    applyEditedLine();
  };
  same.className = 'editor-check';
  same.append(check, ' ' + t(LINE_TEXTS.same));
  head.append(inputs, same);
  box.append(head);

  const list = document.createElement('ol');
  list.id = 'line-editor-events';
  input.events.forEach((event, i) => {
    const item = document.createElement('li');
    const kind = kindSelect(event.kind || 'reflection', LINE_TEXTS.kind);
    kind.disabled = !ownEvents || !event.kind;
    kind.onchange = () => { input.events[i] = newEvent(kind.value, event.at_m); drawEditor(); applyEditedLine(); };
    item.append(kind);
    // A reflection placed by line time shows its place in metres; a new place puts it in metres.
    const keys = event.kind ? ['at_m', ...editedLine.kinds[event.kind].keys]
      : Object.keys(event).filter((name) => name !== 'shown_m').map((name) => (name === 'at' ? 'at_m' : name));
    const required = event.kind ? 1 + editedLine.kinds[event.kind].required : keys.length - ('width' in event);
    keys.forEach((name, k) => {
      const value = name === 'at_m' && 'at' in event ? event.shown_m : event[name];
      const field = editorField(t(LINE_TEXTS.keys[name]), value ?? '', (v) => {
        if (name === 'at_m' && 'at' in event) {
          // Placed in metres from now on, the place first as in a file.
          const { at, shown_m: shown, ...rest } = event;
          for (const key of Object.keys(event)) delete event[key];
          Object.assign(event, { at_m: v }, rest);
        } else if (v === '') delete event[name]; else event[name] = v;
        applyEditedLine();
      }, { disabled: !ownEvents, name, optional: k >= required, numeric: true });
      item.append(field);
    });
    const remove = document.createElement('button');
    remove.className = 'tool';
    remove.textContent = t(LINE_TEXTS.remove);
    remove.disabled = !ownEvents;
    remove.onclick = () => { input.events.splice(i, 1); drawEditor(); applyEditedLine(); };
    item.append(remove);
    list.append(item);
  });
  box.append(list);

  const tools = document.createElement('div');
  tools.className = 'editor-tools';
  const kind = kindSelect('open', LINE_TEXTS.newKind);
  kind.id = 'line-editor-kind';
  const add = document.createElement('button');
  add.className = 'tool';
  add.id = 'line-editor-add';
  add.textContent = t(LINE_TEXTS.add);
  add.disabled = !ownEvents || input.events.length >= 64;
  add.onclick = () => {
    const last = input.events.length ? input.events[input.events.length - 1].at_m ?? 0 : 0;
    input.events.push(newEvent(kind.value, last + 100));
    drawEditor();
    applyEditedLine();
  };
  const open = document.createElement('button');
  open.className = 'tool';
  open.textContent = t(LINE_TEXTS.open);
  open.onclick = () => $('line-editor-file').click();
  const save = document.createElement('button');
  save.className = 'tool';
  save.id = 'line-editor-save';
  save.textContent = t(LINE_TEXTS.save);
  save.onclick = () => download(lineFileText(editedLine), suggestedFileName(editedLine), 'text/plain');
  const close = document.createElement('button');
  close.className = 'tool';
  close.textContent = t(LINE_TEXTS.close);
  close.onclick = () => { box.hidden = true; };
  tools.append(kind, add, open, save, close);
  box.append(tools);
}

// Opens the editor on the line file `text`; false (with the reason shown) when the core refuses it.
function editLineText(lineFile, source) {
  const line = describeLine(lineFile, source);
  if (line.error) {
    say(text('lineRefused', line.error[english]));
    return false;
  }
  editedLine = line;
  editedInput = 0;
  $('line-editor').hidden = false;
  drawEditor();
  return true;
}

async function showLineEditor() {
  if (!$('line-editor').hidden) { $('line-editor').hidden = true; return; }
  if (editedLine) { $('line-editor').hidden = false; drawEditor(); return; }
  const chosen = isShippedLine($('line-select').value) ? $('line-select').value : 'factory.toml';
  const text = await (await fetch('lines/' + chosen)).text();
  editLineText(text, chosen);
}

function wireLineEditor() {
  $('line-editor-button').onclick = showLineEditor;
  $('line-editor-file').onchange = async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (editLineText(bytes, file.name)) connectLine(bytes, file.name) && ($('line-select').value = '');
  };
}

function labelLineEditor() {
  $('line-editor-button').textContent = LINE_TEXTS.editor[english] + '...';
  labelLineList();
  if (editedLine && !$('line-editor').hidden) drawEditor();
}
