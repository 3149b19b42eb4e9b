// Practice in the page: an exercise's hidden line on the inputs, its questions answered and judged by
// the core (the same rules as the window's and varek-sim's), the line revealed on a plot, and the
// session's results as CSV. A link carries the exercise: #practice=LEVEL-SEED, or
// #practice=ADDRESS of an exercise file (its line files are read beside it).
'use strict';

const PRACTICE_TEXTS = {
  practice: ['Практика', 'Practice'], title: ['Практика', 'Practice'],
  level: ['Уровень', 'Level'], seed: ['Номер', 'Seed'], start: ['Начать', 'Start'],
  openFile: ['Открыть файл упражнений...', 'Open exercise file...'],
  answer: ['Ответить', 'Answer'], reveal: ['Показать линию', 'Reveal the line'],
  results: ['Скачать результаты (CSV)', 'Download results (CSV)'],
  chooseKind: ['— выберите —', '— choose —'], notUnderstood: ['Ответ не понят: ', 'The answer is not understood: '],
  truth: ['на самом деле: ', 'truth: '], error: ['ошибка ', 'error '], columns: [' столбца', ' columns'],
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
};

const practice = {
  exercise: null,   // as the core describes it
  file: null,       // the exercise file read last, and where it came from
  fileBase: null,
  started: 0,
  tries: [],
};

function practiceText(name) { return PRACTICE_TEXTS[name][english]; }

// The number of columns, with the word that agrees with it in Russian.
function columnsText(value) {
  const n = Math.abs(value);
  if (english) return n.toFixed(1) + ' columns';
  return n.toFixed(1) + ' столбца';
}

function practiceStart(exercise) {
  if (exercise.error) { say(practiceText('refused') + exercise.error[english]); return false; }
  if (!connectLine(exercise.line, exercise.title[1], exercise.title)) return false;
  $('line-select').value = '';
  practice.exercise = exercise;
  practice.started = Date.now();
  practice.tries = exercise.questions.map(() => 0);
  showPractice();
  return true;
}

function practiceGenerate(id) { return practiceStart(JSON.parse(callText('web_practice_generate', id))); }

async function practiceOpenFile(text, source, base) {
  const file = JSON.parse(callText('web_practice_file', text, source));
  if (file.error) { say(practiceText('refused') + file.error[english]); return; }
  practice.file = file;
  practice.fileBase = base;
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
  practiceStart(JSON.parse(callText('web_practice_from_file', index, lineText, entry.line)));
}

function showPractice() {
  const section = $('practice');
  section.hidden = false;
  const exercise = practice.exercise;
  $('practice-heading').textContent = exercise ? exercise.title[english] : practiceText('title');
  $('practice-drum').textContent = exercise ? exercise.drum[english] : '';
  $('practice-level-label').textContent = practiceText('level');
  $('practice-seed-label').textContent = practiceText('seed');
  $('practice-start').textContent = practiceText('start');
  $('practice-open').textContent = practiceText('openFile');
  $('practice-reveal').textContent = practiceText('reveal');
  $('practice-results').textContent = practiceText('results');
  const choice = $('practice-choice');
  choice.hidden = !practice.file;
  if (practice.file) {
    choice.textContent = '';
    practice.file.exercises.forEach((entry, i) => choice.append(new Option(entry.title[english], String(i))));
  }
  const list = $('practice-questions');
  list.textContent = '';
  if (!exercise) return;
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
    input.className = 'practice-answer';
    label.append(input);
    const button = document.createElement('button');
    button.textContent = practiceText('answer');
    const verdict = document.createElement('span');
    verdict.className = 'practice-verdict';
    button.onclick = () => practiceAnswer(index, input.value, verdict);
    input.addEventListener('keydown', (e) => { if (e.key === 'Enter') button.click(); });
    item.append(label, ' ', button, ' ', verdict);
    list.append(item);
  });
  $('practice-reveal-area').hidden = true;
}

function practiceAnswer(index, answer, verdictElement) {
  practice.tries[index] += 1;
  const now = new Date();
  const date = now.toISOString().slice(0, 19).replace('T', ' ');
  const seconds = Math.round((Date.now() - practice.started) / 1000);
  const verdict = JSON.parse(callText('web_practice_answer', index, answer, date, seconds, practice.tries[index], english));
  if (verdict.error) { say(verdict.error[english]); return; }
  verdictElement.classList.toggle('correct', verdict.correct);
  verdictElement.classList.toggle('wrong', !verdict.correct);
  if (!verdict.understood) {
    verdictElement.textContent = practiceText('notUnderstood') + answer;
    return;
  }
  let text = `${verdict.verdict[english]} (${practiceText('truth')}${verdict.truth[english]}`;
  if (verdict.distance)
    text += `${practiceText('metres')}, ${practiceText('error')}${verdict.error_m.toFixed(2)}${practiceText('metres')}` +
            ` = ${columnsText(verdict.error_columns)}`;
  verdictElement.textContent = text + ')';
}

// The line revealed: the trace on the range that shows it all, each event marked and named.
function practiceReveal() {
  const revealed = JSON.parse(callText('web_practice_reveal'));
  if (revealed.error) { say(revealed.error[english]); return; }
  $('practice-reveal-area').hidden = false;
  $('practice-line').textContent = revealed.line;
  const canvas = $('practice-plot');
  const ratio = window.devicePixelRatio || 1;
  const width = canvas.clientWidth || 512, height = canvas.clientHeight || 200;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const context = canvas.getContext('2d');
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.fillStyle = '#fff';
  context.fillRect(0, 0, width, height);
  const left = 8, right = width - 8, top = 8, bottom = height - 40;
  const columns = revealed.samples.length;
  const x = (column) => left + column / (columns - 1) * (right - left);
  const y = (sample) => bottom - sample / 255 * (bottom - top);
  context.strokeStyle = '#1c2228';
  context.beginPath();
  revealed.samples.forEach((s, i) => (i ? context.lineTo(x(i), y(s)) : context.moveTo(x(i), y(s))));
  context.stroke();
  context.font = '11px sans-serif';
  context.textAlign = 'center';
  revealed.markers.forEach((marker, i) => {
    const at = x(marker.at_m / revealed.metres_per_column);
    context.strokeStyle = '#c03020';
    context.beginPath();
    context.moveTo(at, top);
    context.lineTo(at, bottom);
    context.stroke();
    context.fillStyle = '#c03020';
    // Each label centred under its marker, moved in where it would leave the plot.
    const label = `${marker.text[english]} ${marker.at_m.toFixed(1)}${practiceText('metres')}`;
    const half = context.measureText(label).width / 2;
    context.fillText(label, Math.min(Math.max(at, half + 2), width - half - 2), bottom + 14 + (i % 2) * 14);
  });
}

function wirePractice() {
  $('practice-start').onclick = () => {
    practice.file = null;
    practiceGenerate(`${$('practice-level').value}-${$('practice-seed').value || 0}`);
  };
  $('practice-open').onclick = () => $('practice-file').click();
  $('practice-file').onchange = async (e) => {
    const file = e.target.files[0];
    if (file) await practiceOpenFile(await file.text(), file.name, location.href);
  };
  $('practice-choice').onchange = (e) => practiceFromFile(Number(e.target.value));
  $('practice-reveal').onclick = practiceReveal;
  $('practice-results').onclick = () =>
    download(callText('web_practice_results', english), 'practice-results.csv', 'text/csv');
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
