// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help file "VirtualVarek.hlp": UTF-8 text with one section per topic number.
//
//   # a comment line
//   @topic 210
//   @title-ru Измерение
//   @title-en Measurement
//   @ru
//   Russian text ...
//   @en
//   English text ...
//   @guide 1
//
// "@guide N" names the chapter of the user's guide that tells more (0: the guide's beginning).
// In a text, a blank line separates paragraphs and a line starting with "- " is a list item.
#include <QMap>
#include <QString>

namespace varek {

struct HelpTopic {
  QString titleRu;
  QString titleEn;
  QString textRu;
  QString textEn;
  int guideChapter = -1;  // -1: none
};

class HelpFile {
 public:
  // Reads the file; true = failed (missing or unreadable). A file without sections reads as empty.
  bool Load(const QString& path);
  void Parse(const QString& text);

  const QMap<int, HelpTopic>& Topics() const { return topics_; }
  const HelpTopic* Find(int number) const;

 private:
  QMap<int, HelpTopic> topics_;
};

// A topic's text as HTML: paragraphs and lists, everything else escaped.
QString HelpTextToHtml(const QString& text);

}  // namespace varek
