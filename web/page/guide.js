// SPDX-License-Identifier: GPL-3.0-or-later
// The user's guide in the page: the HTML made from the guide's Markdown when the page is built
// (guide.html in Russian, guide.en.html in English), shown in its own section in the instrument's
// language. The help's topics link its chapters, numbered as the guide's headings are ("5. ...").
'use strict';

const GUIDE_TEXTS = { title: ['Руководство пользователя', "User's guide"], chapter: ['глава', 'chapter'],
                      missing: ['Не могу открыть руководство: ', 'Cannot open the guide: '] };
const guidePages = {};  // by language: the guide's HTML once fetched

// Gives every chapter heading the id "chapter-N" and turns the links between the two guides into
// switches of language.
function prepareGuide(html) {
  const holder = document.createElement('div');
  holder.innerHTML = html;
  for (const heading of holder.querySelectorAll('h2')) {
    const number = heading.textContent.match(/^(\d+)\./);
    if (number) heading.id = 'chapter-' + number[1];
  }
  // A table whose header row is empty (a table of pictures) has no header: its cells are data.
  for (const head of holder.querySelectorAll('thead')) {
    if (head.textContent.trim()) continue;
    for (const cell of head.querySelectorAll('th')) {
      const data = document.createElement('td');
      data.innerHTML = cell.innerHTML;
      cell.replaceWith(data);
    }
  }
  // Code and tables scroll inside their box on a phone: they take the focus, so the keyboard scrolls them.
  for (const box of holder.querySelectorAll('pre, table')) box.tabIndex = 0;
  for (const link of holder.querySelectorAll('a[href="guide.md"], a[href="guide.en.md"]'))
    link.dataset.language = link.getAttribute('href') === 'guide.en.md' ? '1' : '0';
  return holder.innerHTML;
}

async function showGuide(chapter, language = english) {
  const section = document.getElementById('guide');
  if (guidePages[language] === undefined) {
    const file = language ? 'guide.en.html' : 'guide.html';
    try {
      const answer = await fetch(file);
      if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
      guidePages[language] = prepareGuide(await answer.text());
    } catch (error) {
      document.getElementById('guide-text').textContent = GUIDE_TEXTS.missing[language] + file + ' (' + error.message + ')';
      section.hidden = false;
      return;
    }
  }
  const text = document.getElementById('guide-text');
  if (text.dataset.language !== String(language)) {
    text.innerHTML = guidePages[language];
    text.dataset.language = String(language);
  }
  section.hidden = false;
  const heading = chapter > 0 ? document.getElementById('chapter-' + chapter) : null;
  (heading || section).scrollIntoView();
}

// The link a help topic gives to its chapter, or nothing.
function guideLinkHtml(topic, language) {
  if (topic.guide === undefined) return '';
  const text = GUIDE_TEXTS.title[language] + (topic.guide > 0 ? ', ' + GUIDE_TEXTS.chapter[language] + ' ' + topic.guide : '');
  return `<p><a href="#chapter-${topic.guide}" class="guide-link" data-chapter="${topic.guide}">${text}</a></p>`;
}

// The toolbar's "guide" command opens the guide at its beginning; links open it at a chapter.
function wireGuide() {
  document.addEventListener('click', (event) => {
    const link = event.target.closest('a.guide-link, #guide-text a[data-language]');
    if (!link) return;
    event.preventDefault();
    if (link.dataset.language !== undefined) showGuide(0, Number(link.dataset.language));
    else showGuide(Number(link.dataset.chapter));
  });
}
