// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own texts, Russian and English; the page shows them in the language of the instrument's
// screens. `text(name)` picks the language on show; `{1}`, `{2}` in a text are its arguments.
'use strict';

const TEXTS = {
  title: ['Виртуальный прибор VAREK', 'Virtual VAREK instrument'],
  toolbar: ['Команды страницы', 'Page commands'],
  panel: ['Передняя панель прибора: стрелки ←, ↓, → нажимают кнопки −, +, F',
          'The instrument\'s front panel: the arrows ←, ↓, → press the keys −, +, F'],
  line: ['Линия:', 'Line:'],
  lineFile: ['Файл линии…', 'Line file…'],
  lineFileTip: ['Подключить линию из файла .toml', 'Connect a line from a .toml file'],
  lineEditor: ['Редактор линии...', 'Line editor...'],
  practice: ['Практика', 'Practice'],
  guide: ['Руководство', "User's guide"],
  download: ['Сохранить память', 'Save memory'],
  downloadTip: ['Скачать образ памяти прибора (eeprom.bin)', 'Download the instrument\'s memory image (eeprom.bin)'],
  load: ['Загрузить память…', 'Load memory…'],
  loadTip: ['Заменить память прибора образом из файла', 'Replace the instrument\'s memory with an image file'],
  help: ['Справка', 'Help'],
  traces: ['Записи', 'Stored traces'],
  tracesTip: ['Записанные рефлектограммы', 'Stored traces'],
  keyLeft: ['МЕНЬШЕ', 'LESS'], keyLeftSub: ['▲ вверх', '▲ up'],
  keyRight: ['БОЛЬШЕ', 'MORE'], keyRightSub: ['▼ вниз', '▼ down'],
  keyF: ['ВВОД', 'ENTER'], keyFSub: ['выход', 'leave'],
  keyLeftName: ['Меньше / вверх по списку', 'Less / up the list'],
  keyRightName: ['Больше / вниз по списку', 'More / down the list'],
  keyFName: ['Ввод / выход', 'Enter / leave'],
  lcd: ['Экран прибора', "The instrument's screen"],
  lamp: ['Питание выключено', 'Power off'],
  lampOn: ['Питание включено', 'Power on'],
  powerOn: ['Включить', 'Switch on'],
  switchedOff: ['Прибор выключен. Нажмите F, чтобы включить.', 'The instrument is off. Press F to switch it on.'],
  loading: ['Загрузка…', 'Loading…'],
  fileOpened: ['Страница открыта как файл, а работает только с веб-сервера. Запустите «bash scripts/web.sh» и '
               + 'откройте адрес, который он покажет (http://127.0.0.1:8080/).',
               'The page was opened as a file; it works only when served. Run "bash scripts/web.sh" and open the '
               + 'address it prints (http://127.0.0.1:8080/).'],
  coreFailed: ['Не удалось запустить прибор: не загружается его ядро (varek.js, varek.wasm). Обновите страницу; '
               + 'если не поможет, соберите страницу заново (bash scripts/web.sh). Причина: {1}',
               'The instrument cannot start: its core (varek.js, varek.wasm) does not load. Reload the page; if that '
               + 'does not help, build the page again (bash scripts/web.sh). Reason: {1}'],
  updated: ['Загружена новая версия страницы: она откроется, когда страница будет обновлена.',
            'A new version of the page is loaded: it opens when the page is reloaded.'],
  csv: ['Скачать CSV', 'Download CSV'],
  tracesTitle: ['Записанные рефлектограммы', 'Stored traces'],
  empty: ['Записей нет.', 'No records.'],
  refused: ['Образ не принят: {1}', 'The image is refused: {1}'],
  otherTab: ['Прибор уже открыт в другой вкладке. Закройте её и обновите эту страницу.',
             'The instrument is open in another tab. Close it and reload this page.'],
  damaged: ['Образ повреждён и не заменит память (на ПК его исправит varek-disk repair):\n{1}',
            'The image is damaged and does not replace the memory (varek-disk repair mends it on a PC):\n{1}'],
  loaded: ['Образ загружен. Проверка нашла:\n{1}', 'The image is loaded. The check found:\n{1}'],
  replaceMemory: ['Заменить память прибора образом «{1}»? Текущая память (записей в ней: {2}) будет потеряна; '
                  + 'её можно сначала скачать.',
                  'Replace the instrument\'s memory with the image "{1}"? The current memory (records in it: {2}) '
                  + 'is lost; it can be downloaded first.'],
  replaceMemoryDownload: ['Скачать текущую память', 'Download the current memory'],
  replaceMemoryReplace: ['Заменить', 'Replace'],
  replaceMemoryCancel: ['Отмена', 'Cancel'],
  notStored: ['Память не сохранена в браузере: {1}', 'The memory is not kept in the browser: {1}'],
  lineRefused: ['Линия не принята: {1}', 'The line is refused: {1}'],
  unreadable: ['не читается', 'unreadable'],
  metres: ['{1} м', '{1} m'],
  plotTip: ['Щелчок или касание ставит выбранный курсор, правый щелчок — нулевой; перетаскивание сдвигает, '
            + 'колесо или два пальца — масштаб; с клавиатуры [ ] и { }',
            'A click or tap puts the chosen cursor, a right click the zero cursor; dragging pans, the wheel or two '
            + 'fingers zoom; by keyboard [ ] and { }'],
  vopFor: ['VOP для расстояний:', 'VOP for distances:'],
  axis: ['Ось:', 'Axis:'],
  axisMetres: ['расстояние, м', 'distance, m'],
  axisTime: ['время, нс / мкс', 'time, ns / µs'],
  differenceChoice: ['Разность с первой наложенной', 'Difference to the first overlaid'],
  fit: ['Целиком', 'Fit'],
  tapMoves: ['Касание ставит:', 'A tap moves:'],
  measuringCursor: ['измерительный курсор', 'the measuring cursor'],
  zeroCursor: ['нулевой курсор', 'the zero cursor'],
  markerAtCursor: ['Маркер у курсора', 'Marker at cursor'],
  nextPeak: ['Следующий пик', 'Next peak'],
  nextDip: ['Следующий провал', 'Next dip'],
  removeMarker: ['Убрать маркер', 'Remove marker'],
  layOver: ['Наложить записи (до 7)', 'Lay over (up to 7)'],
  png: ['Скачать PNG', 'Download PNG'],
  svg: ['Скачать SVG', 'Download SVG'],
  printReport: ['Печать протокола…', 'Print report…'],
  paper: ['Бумага:', 'Paper:'],
  reportNotes: ['Примечания к протоколу:', 'Notes for the report:'],
  cableTables: ['Таблица кабелей и библиотека кабелей', 'Cable table and cable library'],
  cableTable: ['Таблица кабелей прибора', 'The instrument\'s cable table'],
  cableLibrary: ['Библиотека кабелей: типичные VOP', 'Cable library: typical VOPs'],
  cableTableEmpty: ['Таблица кабелей пуста.', 'The cable table is empty.'],
};

let english = 0;  // the language of the instrument's screens: 0 Russian, 1 English

function text(name, ...args) {
  return TEXTS[name][english].replace(/\{(\d)\}/g, (_, n) => args[n - 1]);
}

// Elements carry their texts by name: data-text for the content, data-tip for the tooltip, data-label
// for the name read aloud of an element without a text of its own. Setting the language writes them
// all again.
function applyTexts(root = document) {
  for (const element of root.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
  for (const element of root.querySelectorAll('[data-tip]')) element.title = text(element.dataset.tip);
  for (const element of root.querySelectorAll('[data-label]'))
    element.setAttribute('aria-label', text(element.dataset.label));
  document.documentElement.lang = english ? 'en' : 'ru';
  document.title = text('title');
}
