// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help viewer: a window beside the main window with the list of topics and the text of
// the chosen one. The list and the window's title follow the instrument's language, and the text is
// in that language first, then in the other. A topic links the chapter of the user's guide that tells
// more.
#include <QWidget>

#include "help/HelpFile.h"

class QListWidget;
class QTextBrowser;

namespace varek {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Reads the help file; a missing file leaves the viewer saying so.
  void Open(const QString& path);
  // Shows the topic (or a note that the file has none) and brings the window up.
  void ShowTopic(int number);
  int CurrentTopic() const { return current_; }
  // The topics' titles and the text first in the language asked for.
  void SetLanguage(bool english);

 signals:
  // The user followed a topic's link to the guide.
  void GuideRequested(bool english, int chapter);

 private:
  void ShowText(int number);
  void FillContents();

  HelpFile file_;
  QString path_;
  bool missing_ = true;
  int current_ = 0;
  bool english_ = false;
  QListWidget* contents_;
  QTextBrowser* text_;
};

}  // namespace varek
