// SPDX-License-Identifier: GPL-3.0-or-later
// The page's memory: one memory image per place the page is served from, one instrument on it at a
// time, images loaded from a file judged as varek-disk check judges them, and never replaced without
// asking.
'use strict';

// The folder the page is served from: two copies of the page on one host keep separate memories.
// The page at the root keeps the name its memory always had.
function memoryPlace() {
  const folder = new URL('.', location.href).pathname;
  return folder === '/' ? '' : ':' + folder;
}
function memoryDatabaseName() { return 'virtual-varek' + memoryPlace(); }
function memorySettingKey(name) { return name + memoryPlace(); }

// Holds this place's memory for as long as the tab lives: true when it was free, false when another
// tab of the same place runs the instrument (two instruments on one memory would each commit their
// own tables over the other's). Without Web Locks the page runs as before.
function holdMemory() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks.request(memoryDatabaseName(), { ifAvailable: true }, (lock) => {
      resolve(lock !== null);
      return lock === null ? undefined : new Promise(() => {});  // kept until the tab closes
    });
  });
}

// The judgement of a candidate image, as varek-disk check makes it ({error} or {status, report}, each
// text as [Russian, English]): {accept, text}. An image that does not mount, or that check calls
// damaged or whose records cannot all be read, is refused with the findings; one with warnings only
// (or full) is accepted and the findings shown.
function judgeImage(checked) {
  if (checked.error) return { accept: false, text: text('refused', checked.error[english]) };
  const report = checked.report[english];
  if (checked.status === 1 || checked.status === 4) return { accept: false, text: text('damaged', report) };
  return { accept: true, text: checked.clean ? '' : text('loaded', report) };
}

// Asks before the memory is replaced by the image from `fileName`: the records it would lose are
// counted, and the current memory can be downloaded first (`downloadCurrent`; the question stays).
// Resolves to true for "Replace", false for "Cancel" or Escape.
function askReplaceMemory(fileName, recordCount, downloadCurrent) {
  const dialog = document.createElement('dialog');
  dialog.id = 'replace-memory';
  const question = document.createElement('p');
  question.textContent = text('replaceMemory', fileName, recordCount);
  const buttons = document.createElement('div');
  const button = (name, action) => {
    const element = document.createElement('button');
    element.className = 'tool';
    element.id = 'replace-memory-' + name;
    element.textContent = text('replaceMemory' + name[0].toUpperCase() + name.slice(1));
    element.addEventListener('click', action);
    buttons.append(element);
    return element;
  };
  dialog.append(question, buttons);
  document.body.append(dialog);
  return new Promise((resolve) => {
    button('download', downloadCurrent);
    button('replace', () => dialog.close('replace'));
    button('cancel', () => dialog.close('cancel'));
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(dialog.returnValue === 'replace');
    });
    dialog.showModal();
    dialog.querySelector('#replace-memory-cancel').focus();
  });
}
