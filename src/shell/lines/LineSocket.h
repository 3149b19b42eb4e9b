// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of the training lines: connecting a line file to the instrument's inputs (and
// remembering it for the next start), offering the shipped lines in the display's menu, opening any
// other file, the line editor, and the hidden line of an exercise.
#include <QList>
#include <QString>
#include <functional>

#include "LcdMenu.h"
#include "lines/LineChoice.h"
#include "lines/LineEditor.h"

class QWidget;

namespace varek {

class MessageBoxes;
class Panel;

class LineSocket {
 public:
  // Connects the line of a line file to the inputs and remembers it for the next start; a bad file
  // is refused with its message, and the line stays.
  bool ConnectLineFile(const QString& path);
  // Opens the line editor beside the panel (once; later calls bring it up).
  void ShowLineEditor();
  LineEditor* Editor = nullptr;
  // Connects a line; `path` is its file, remembered for the next start (empty: none).
  void ConnectDescribedLine(const LineData& line, const LineDescription& description, const QString& path);
  // At start: the line file given on the command line, else the one remembered, else the factory line.
  void ConnectStartLine(const QString& given);
  // The exercise's line goes on the inputs under the exercise's name; it is not remembered for the
  // next start, so the hidden line stays hidden.
  void ConnectExerciseLine(const LineData& line, const QString& name);
  // The editor's texts in the language asked for.
  void SetEditorLanguage(bool english);
  QString LineName;    // the connected line's, shown in the title
  QString LineNameRu;  // the same in Russian
  QString LinePath;    // its file; empty for the factory line built in

 protected:
  // `window` is the main window: the parent of the editor and the dialogs; `panel` takes the lines.
  // `installFolder` tells the window's installation folder (the shipped lines are in its "lines");
  // `lineShown` names the line anew whenever one is connected.
  LineSocket(QWidget& window, Panel& panel, MessageBoxes& messages, std::function<QString()> installFolder,
             std::function<void()> lineShown);
  virtual ~LineSocket() = default;
  virtual bool English() const = 0;  // the language of the window's texts
  // The "Line" submenu of the display's menu.
  LineMenu MenuOfLines();

 private:
  void OpenLineFile();
  const QList<ShippedLine>& OfferedLines();  // the shipped lines, read at the first use of the menu
  QString ConnectedLinePath();

  QString InstallFolder() const { return installFolder_(); }

  QWidget& window_;
  Panel& panel_;
  MessageBoxes& messages_;
  std::function<QString()> installFolder_;
  std::function<void()> lineShown_;
  QList<ShippedLine> shippedLines_;
  bool shippedLinesRead_ = false;
  bool exercise_ = false;  // an exercise's line is on the inputs
};

}  // namespace varek
