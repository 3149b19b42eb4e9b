// SPDX-License-Identifier: GPL-3.0-or-later
// The context help, from the same help file as the desktop's: "@topic N", "@title-ru", "@title-en",
// then "@ru" and "@en" with their texts; a blank line separates paragraphs, "- " starts a list item.
// "@guide N" names the chapter of the user's guide that tells more (0: its beginning).
'use strict';

function parseHelp(text) {
  const topics = {};
  let topic = null, language = null;
  for (const line of text.split('\n')) {
    if (line.startsWith('#') && language === null) continue;
    const directive = line.match(/^@(topic|title-ru|title-en|guide|ru|en)\s?(.*)$/);
    if (directive) {
      const [, name, rest] = directive;
      if (name === 'topic') {
        topic = topics[Number(rest)] = { title: ['', ''], text: ['', ''] };
        language = null;
      } else if (name === 'guide') {
        topic.guide = Number(rest);
        language = null;
      } else if (name.startsWith('title-')) {
        topic.title[name === 'title-en' ? 1 : 0] = rest.trim();
      } else {
        language = name === 'en' ? 1 : 0;
      }
      continue;
    }
    if (topic && language !== null) topic.text[language] += line + '\n';
  }
  return topics;
}

// The text as paragraphs and lists, every character escaped.
function helpHtml(text) {
  const escape = (s) => s.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
  let html = '', list = false;
  for (const block of text.trim().split(/\n\s*\n/)) {
    for (const line of block.split('\n')) {
      if (line.startsWith('- ')) {
        if (!list) html += '<ul>';
        list = true;
        html += '<li>' + escape(line.slice(2)) + '</li>';
      } else {
        if (list) html += '</ul>';
        list = false;
        if (line.trim()) html += '<p>' + escape(line) + '</p>';
      }
    }
    if (list) html += '</ul>';
    list = false;
  }
  return html;
}
