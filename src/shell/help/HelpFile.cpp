// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpFile.h"

#include <QFile>
#include <QStringList>

namespace varek {

// Reads the help's topics from a marked-up text file and turns their bodies into HTML. Load
// returns true on failure, leaving no topics, and false on success. Parse goes line by line with
// two pointers, the topic being filled and the text that plain lines are added to, so a marker
// governs what follows it. HelpTextToHtml relies on the line breaks and blank lines Parse keeps.
bool HelpFile::Load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    topics_.clear();
    return true;
  }
  Parse(QString::fromUtf8(file.readAll()));
  return false;
}

void HelpFile::Parse(const QString& text) {
  topics_.clear();
  HelpTopic* topic = nullptr;
  QString* body = nullptr;
  for (const QString& line : text.split(u'\n')) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'#')) continue;
    if (trimmed.startsWith(QStringLiteral("@topic "))) {
      bool ok = false;
      const int number = trimmed.mid(7).trimmed().toInt(&ok);
      // A number that cannot be read drops everything up to the next good @topic. A repeated
      // number goes on with the same topic: its titles are replaced, its texts added to.
      topic = ok ? &topics_[number] : nullptr;
      body = nullptr;
    } else if (!topic) {
      continue;  // comments and anything before the first section
    } else if (trimmed.startsWith(QStringLiteral("@title-ru "))) {
      topic->titleRu = trimmed.mid(10).trimmed();
    } else if (trimmed.startsWith(QStringLiteral("@title-en "))) {
      topic->titleEn = trimmed.mid(10).trimmed();
    } else if (trimmed.startsWith(QStringLiteral("@guide "))) {
      bool ok = false;
      const int chapter = trimmed.mid(7).trimmed().toInt(&ok);
      // -1 stands for a chapter that is negative or not a number; 0 is kept as a valid one.
      topic->guideChapter = ok && chapter >= 0 ? chapter : -1;
      body = nullptr;
    } else if (trimmed == QStringLiteral("@ru")) {
      body = &topic->textRu;
    } else if (trimmed == QStringLiteral("@en")) {
      body = &topic->textEn;
    } else if (body) {
      body->append(trimmed).append(u'\n');
    }
  }
  for (HelpTopic& each : topics_) {
    each.textRu = each.textRu.trimmed();
    each.textEn = each.textEn.trimmed();
  }
}

// The pointer leads into the stored topics, so it must not be kept across another Load or Parse.
const HelpTopic* HelpFile::Find(int number) const {
  const auto it = topics_.constFind(number);
  return it == topics_.constEnd() ? nullptr : &*it;
}

// Neighbouring plain lines join into one paragraph, and a blank line ends it. "a", "b", blank, "-
// c" gives the paragraph "a b" and a list with the item "c".
QString HelpTextToHtml(const QString& text) {
  QString html;
  bool inList = false;
  QString paragraph;
  const auto endParagraph = [&] {
    if (!paragraph.isEmpty()) html += QStringLiteral("<p>") + paragraph + QStringLiteral("</p>");
    paragraph.clear();
  };
  const auto endList = [&] {
    if (inList) html += QStringLiteral("</ul>");
    inList = false;
  };
  for (const QString& line : text.split(u'\n')) {
    if (line.isEmpty()) {
      endParagraph();
      endList();
    } else if (line.startsWith(QStringLiteral("- "))) {
      endParagraph();
      if (!inList) html += QStringLiteral("<ul>");
      inList = true;
      html += QStringLiteral("<li>") + line.mid(2).toHtmlEscaped() + QStringLiteral("</li>");
    } else {
      // A plain line after an item ends the list and starts a paragraph, so an item cannot run
      // over two lines.
      endList();
      paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line.toHtmlEscaped();
    }
  }
  // The last paragraph or list has no blank line after it to close it.
  endParagraph();
  endList();
  return html;
}

}  // namespace varek
