// SPDX-License-Identifier: GPL-3.0-or-later
// Practice in the page: an exercise's hidden line on the inputs, its questions answered and judged by
// the core's session (the same rules as the window's and varek-sim's: practice or an exam), the line
// revealed on a plot, and the session's results as CSV. A link carries the exercise: #practice=LEVEL-SEED, or
// #practice=ADDRESS of an exercise file (its line files are read beside it).
'use strict';

const PRACTICE_TEXTS = {
  practice: ['Практика', 'Practice'], title: ['Практика', 'Practice'],
  learner: ['Ваше имя:', 'Your name:'], learnerHint: ['фамилия и имя: они войдут в результаты', 'as the results should name you'],
  nameFirst: ['Чтобы отвечать, введите своё имя.', 'Enter your name to answer.'],
  level: ['Уровень', 'Level'], seed: ['Номер', 'Seed'], start: ['Начать', 'Start'],
  openFile: ['Открыть файл упражнений...', 'Open exercise file...'],
  answer: ['Ответить', 'Answer'], reveal: ['Показать линию', 'Reveal the line'],
  handIn: ['Сдать работу', 'Hand in'], handInAsk: ['Сдать работу? Ответить больше будет нельзя.', 'Hand in? No answer can be changed afterwards.'],
  results: ['Скачать результаты (CSV)', 'Download results (CSV)'],
  chooseKind: ['— выберите —', '— choose —'], notUnderstood: ['Ответ не понят: ', 'The answer is not understood: '],
  metres: [' м', ' m'], refused: ['Упражнение не открыто: ', 'The exercise does not open: '],
  linkForm: ['ссылка имеет вид #practice=УРОВЕНЬ-НОМЕР (например, #practice=2-17) или #practice=ФАЙЛ.toml '
             + '(файл упражнений, опубликованный рядом со страницей)',
             'a link reads #practice=LEVEL-SEED (such as #practice=2-17) or #practice=FILE.toml '
             + '(an exercise file published beside the page)'],
  notBeside: ['открываются только файлы, опубликованные рядом со страницей (путь внутри её папки, '
              + 'без «..», без адреса другого сайта), не «{1}»',
              'only files published beside the page open (a path inside its folder, without "..", '
              + 'not another site\'s address), not "{1}"'],
  exercise: ['Упражнение', 'Exercise'],
  distance: ['расстояние, м', 'distance, m'],
};

const LEARNER_KEY = 'varek-practice-learner';

const practice = {
  exercise: null,   // as the core describes it
  file: null,       // the exercise file read last, and where it came from
  fileBase: null,
  refusals: [],     // a refusal shown under a question in place of its verdict
  timer: 0,         // counts a time limit down
};

function practiceText(name) { return PRACTICE_TEXTS[name][english]; }

// The local time with its offset from UTC, as ISO 8601 writes it: 2027-01-04T20:54:39+03:00.
function localIsoTime(date) {
  const pad = (n) => String(Math.floor(Math.abs(n))).padStart(2, '0');
  const offset = -date.getTimezoneOffset();
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(date.getHours())}:` +
         `${pad(date.getMinutes())}:${pad(date.getSeconds())}${offset < 0 ? '-' : '+'}${pad(offset / 60)}:${pad(offset % 60)}`;
}

function practiceStart(exercise) {
  if (exercise.error) { say(practiceText('refused') + exercise.error[english]); return false; }
  if (!connectLine(exercise.line, exercise.title[1], exercise.title, exercise.vop)) return false;
  $('line-select').value = '';
  practice.exercise = exercise;
  practice.refusals = exercise.questions.map(() => '');
  showPractice();
  return true;
}

function practiceGenerate(id) {
  practice.file = null;
  return practiceStart(JSON.parse(callText('web_practice_generate', id, Date.now())));
}

async function practiceOpenFile(text, source, base) {
  const file = JSON.parse(callText('web_practice_file', text, source, Date.now()));
  if (file.error) { say(practiceText('refused') + file.error[english]); return; }
  practice.file = file;
  practice.fileBase = base;
  clearInterval(practice.timer);
  if (file.time_limit_s) practice.timer = setInterval(showPracticeState, 1000);
  await practiceFromFile(0);
}

// At most a short piece of a text a message quotes.
function quoted(text) { return text.length > 60 ? text.slice(0, 57) + '…' : text; }

// The address of `relative` resolved against `base` when it names a file published beside the page:
// a relative path (no scheme, no leading slash or backslash, no ".." step) that stays inside the
// page's folder on the page's own site. null for anything else (another site, data:, a path out).
function besideThePage(relative, base) {
  if (!relative || /^[a-z][a-z0-9+.-]*:/i.test(relative) || /^[/\\]/.test(relative) || relative.includes('\\')
      || relative.split('/').some((step) => step === '..' || step.toLowerCase() === '%2e%2e')) return null;
  let address;
  try { address = new URL(relative, base); } catch { return null; }
  const folder = new URL('.', location.href);
  return address.origin === folder.origin && address.pathname.startsWith(folder.pathname) ? address : null;
}

// Fetches a file published beside the page; its text, or throws the sentence that says why not.
async function fetchBeside(relative, base) {
  const address = besideThePage(relative, base);
  if (!address) throw new Error(textWith('notBeside', quoted(relative)));
  let response;
  try {
    response = await fetch(address);
  } catch (error) {
    throw new Error(quoted(relative) + ': ' + error.message);
  }
  if (!response.ok) throw new Error(quoted(relative) + ': ' + response.status + ' ' + response.statusText);
  return response.text();
}

function textWith(name, ...args) {
  return practiceText(name).replace(/\{(\d)\}/g, (_, n) => args[n - 1]);
}

async function practiceFromFile(index) {
  const entry = practice.file.exercises[index];
  let lineText = '';
  if (entry.line) {
    try {
      lineText = await fetchBeside(entry.line, practice.fileBase);
    } catch (error) {
      say(practiceText('refused') + error.message);
      return;
    }
  }
  if (practiceStart(JSON.parse(callText('web_practice_from_file', index, lineText, entry.line, Date.now()))))
    $('practice-choice').value = String(index);
}

function practiceLearner() { return $('practice-learner').value.trim(); }

function showPractice() {
  const section = $('practice');
  section.hidden = false;
  const exercise = practice.exercise;
  $('practice-heading').textContent = exercise ? exercise.title[english] : practiceText('title');
  $('practice-learner-label').textContent = practiceText('learner');
  $('practice-learner').placeholder = practiceText('learnerHint');
  $('practice-level-label').textContent = practiceText('level');
  $('practice-seed-label').textContent = practiceText('seed');
  $('practice-start').textContent = practiceText('start');
  $('practice-open').textContent = practiceText('openFile');
  $('practice-hand-in').textContent = practiceText('handIn');
  $('practice-reveal').textContent = practiceText('reveal');
  $('practice-results').textContent = practiceText('results');
  const choice = $('practice-choice');
  choice.hidden = !practice.file;
  const fileTitle = $('practice-file-title');
  fileTitle.hidden = !practice.file || !practice.file.title[english];
  fileTitle.textContent = practice.file ? practice.file.title[english] : '';
  if (practice.file) {
    const chosen = choice.value;
    choice.textContent = '';
    practice.file.exercises.forEach((entry, i) => choice.append(new Option(entry.title[english], String(i))));
    if (chosen) choice.value = chosen;
  }
  const list = $('practice-questions');
  const typed = [...list.querySelectorAll('.practice-answer')].map((input) => input.value);
  list.textContent = '';
  if (!exercise) { showPracticeState(); return; }
  const keep = typed.length === exercise.questions.length && list.dataset.exercise === exercise.title[1];
  list.dataset.exercise = exercise.title[1];
  exercise.questions.forEach((question, index) => {
    const item = document.createElement('li');
    const label = document.createElement('label');
    label.textContent = question.text[english] + ' ';
    let input;
    if (question.kind) {
      input = document.createElement('select');
      input.append(new Option(practiceText('chooseKind'), ''));
      for (const kind of exercise.kinds) input.append(new Option(kind.text[english], kind.key));
    } else {
      input = document.createElement('input');
      input.inputMode = 'decimal';
      input.size = 10;
    }
    if (keep) input.value = typed[index];
    input.className = 'practice-answer';
    label.append(input);
    const button = document.createElement('button');
    button.textContent = practiceText('answer');
    button.className = 'practice-answer-button';
    const verdict = document.createElement('span');
    verdict.className = 'practice-verdict';
    button.onclick = () => practiceAnswer(index, input.value);
    input.addEventListener('keydown', (e) => { if (e.key === 'Enter') button.click(); });
    item.append(label, ' ', button, ' ', verdict);
    list.append(item);
  });
  if (!keep) $('practice-reveal-area').hidden = true;
  showPracticeState();
}

// What the session's rules allow now, and each question's verdict as it may be shown.
function showPracticeState() {
  const state = JSON.parse(callText('web_practice_state', Date.now()));
  const named = practiceLearner() !== '';
  const started = Boolean(practice.exercise);
  $('practice-rules').textContent = state.rules[english] + (started && !named ? ' ' + practiceText('nameFirst') : '');
  $('practice-drum').textContent = state.vop[english];
  const handIn = $('practice-hand-in');
  handIn.hidden = !state.exam;
  handIn.disabled = !started || state.closed;
  $('practice-reveal').disabled = !state.may_reveal;
  $('practice-results').disabled = state.answers === 0;
  const items = $('practice-questions').children;
  state.questions.forEach((question, index) => {
    if (!items[index]) return;
    const verdict = items[index].querySelector('.practice-verdict');
    const refusal = practice.refusals[index];
    verdict.textContent = refusal || question.verdict[english];
    verdict.classList.toggle('correct', !refusal && question.correct === true);
    verdict.classList.toggle('wrong', !refusal && question.correct === false);
    items[index].querySelector('.practice-answer-button').disabled = !named || !question.open;
  });
  if (practice.timer && (state.closed || !state.exam)) {
    clearInterval(practice.timer);
    practice.timer = 0;
    scormReport();  // out of time: the exam is done
  }
}

function practiceAnswer(index, answer) {
  const learner = practiceLearner();
  if (!learner) { $('practice-learner').focus(); showPracticeState(); return; }
  callText('web_practice_learner', learner);
  const taken = JSON.parse(callText('web_practice_answer', index, answer, localIsoTime(new Date()), Date.now()));
  practice.refusals[index] = taken.taken === 'not_understood' ? practiceText('notUnderstood') + answer : '';
  showPracticeState();
  scormReport();
}

function practiceHandIn() {
  if (!confirm(practiceText('handInAsk'))) return;
  callText('web_practice_hand_in');
  showPracticeState();
  scormReport();
}

// Rows for labels centred at `centres`, `widths` wide: each in the lowest row where it touches no other.
function labelRows(centres, widths) {
  const taken = [];
  return centres.map((centre, i) => {
    const from = centre - widths[i] / 2, to = centre + widths[i] / 2;
    let row = taken.findIndex((spans) => spans.every(([a, b]) => to <= a || from >= b));
    if (row < 0) { row = taken.length; taken.push([]); }
    taken[row].push([from, to]);
    return row;
  });
}

// The line revealed: the trace on the range that shows it all over a distance axis, each event marked
// with a number the legend names (numbers that would touch stacked).
function practiceReveal() {
  const revealed = JSON.parse(callText('web_practice_reveal', Date.now()));
  if (revealed.error) { say(revealed.error[english]); return; }
  showPracticeState();
  $('practice-reveal-area').hidden = false;
  $('practice-line').textContent = revealed.line;
  const legend = $('practice-legend');
  legend.textContent = '';
  for (const marker of revealed.markers) {
    const item = document.createElement('li');
    item.textContent = `${marker.text[english]} ${marker.at_m.toFixed(1)}${practiceText('metres')}`;
    legend.append(item);
  }
  const canvas = $('practice-plot');
  const ratio = window.devicePixelRatio || 1;
  const width = canvas.clientWidth || 512, height = canvas.clientHeight || 220;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const context = canvas.getContext('2d');
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.fillStyle = '#fff';
  context.fillRect(0, 0, width, height);
  context.font = '11px sans-serif';
  const rowHeight = 14, left = 10, right = width - 10;
  const span = (revealed.samples.length - 1) * revealed.metres_per_column;
  const x = (metres) => left + metres / span * (right - left);
  const centres = revealed.markers.map((marker) => x(marker.at_m));
  const widths = revealed.markers.map((marker, i) => context.measureText(String(i + 1)).width + 6);
  const rows = labelRows(centres, widths);
  const rowCount = rows.length ? Math.max(...rows) + 1 : 0;
  const top = 4 + rowCount * rowHeight, bottom = height - 30;
  const y = (sample) => bottom - sample / 255 * (bottom - top);
  // The distance axis, ticks at the core's round step.
  context.strokeStyle = context.fillStyle = '#606670';
  context.textAlign = 'center';
  context.beginPath();
  context.moveTo(left, bottom);
  context.lineTo(right, bottom);
  for (let at = 0; at <= span + 1e-9; at += revealed.step_m) {
    context.moveTo(x(at), bottom);
    context.lineTo(x(at), bottom + 4);
    const label = at.toFixed(revealed.step_m < 1 ? 1 : 0);
    const half = context.measureText(label).width / 2 + 1;
    context.fillText(label, Math.min(Math.max(x(at), half), width - half), bottom + 15);
  }
  context.stroke();
  context.textAlign = 'right';
  context.fillText(practiceText('distance'), right, bottom + 28);
  context.strokeStyle = '#1c2228';
  context.beginPath();
  revealed.samples.forEach((s, i) => {
    const at = x(i * revealed.metres_per_column);
    if (i) context.lineTo(at, y(s)); else context.moveTo(at, y(s));
  });
  context.stroke();
  context.textAlign = 'center';
  revealed.markers.forEach((marker, i) => {
    const rowTop = 4 + (rowCount - 1 - rows[i]) * rowHeight;
    context.strokeStyle = context.fillStyle = '#c03020';
    context.beginPath();
    context.moveTo(centres[i], rowTop + rowHeight);
    context.lineTo(centres[i], bottom);
    context.stroke();
    context.fillText(String(i + 1), centres[i], rowTop + 11);
  });
}

function wirePractice() {
  const learner = $('practice-learner');
  learner.value = localStorage.getItem(LEARNER_KEY) || '';
  learner.addEventListener('change', () => {
    localStorage.setItem(LEARNER_KEY, practiceLearner());
    showPracticeState();
  });
  learner.addEventListener('input', showPracticeState);
  $('practice-start').onclick = () => practiceGenerate(`${$('practice-level').value}-${$('practice-seed').value || 0}`);
  $('practice-open').onclick = () => $('practice-file').click();
  $('practice-file').onchange = async (e) => {
    const file = e.target.files[0];
    if (file) await practiceOpenFile(await file.text(), file.name, location.href);
  };
  $('practice-choice').onchange = (e) => practiceFromFile(Number(e.target.value));
  $('practice-hand-in').onclick = practiceHandIn;
  $('practice-reveal').onclick = practiceReveal;
  $('practice-results').onclick = () => {
    localStorage.setItem(LEARNER_KEY, practiceLearner());
    // The core's text comes through a TextDecoder, which drops the byte order mark spreadsheets need.
    const csv = callText('web_practice_results', english);
    download(csv.startsWith('\uFEFF') ? csv : '\uFEFF' + csv, callText('web_practice_results_name'), 'text/csv');
  };
}

// The exercise a link carries, if any: #practice=2-17, or #practice=exercises.toml naming an exercise
// file published beside the page. A generated exercise shows its level and number in the fields.
async function practiceFromLink() {
  const match = /^#practice=(.*)$/.exec(location.hash);
  if (!match) return;
  let target;
  try { target = decodeURIComponent(match[1]); } catch { target = match[1]; }
  if (/^\d+-\d+$/.test(target)) {
    practice.file = null;
    if (practiceGenerate(target)) {
      const [level, seed] = target.split('-');
      $('practice-level').value = String(Number(level));
      $('practice-seed').value = String(Number(seed));
    }
    return;
  }
  const mistyped = () => say(practiceText('refused') + quoted(target) + ': ' + practiceText('linkForm'));
  if (/^[\d\s-]*$/.test(target)) return mistyped();
  const address = besideThePage(target, location.href);
  if (!address) return say(practiceText('refused') + textWith('notBeside', quoted(target)));
  // A name without a file's extension is a link mistyped too.
  if (!/\.[a-z0-9]+$/i.test(target)) return mistyped();
  try {
    await practiceOpenFile(await fetchBeside(target, location.href), quoted(target), address.href);
  } catch (error) {
    say(practiceText('refused') + error.message);
  }
}
