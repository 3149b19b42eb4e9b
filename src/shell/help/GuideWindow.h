// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's guide in a window of its own: the Markdown guide (Russian or English) with its pictures,
// and the list of its chapters beside it. The help's topics open it at their chapter.
#include <QString>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace varek {

class GuideWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit GuideWindow(QWidget* parent = nullptr);

  // The folder holding guide.md, guide.en.md and their pictures (guide/pictures/...).
  void SetFolder(const QString& folder) { folder_ = folder; }
  // Shows the guide in the language asked for, at its chapter `chapter` (0: its beginning), and
  // brings the window up. A missing guide leaves the window saying where it was looked for.
  void ShowChapter(bool english, int chapter);
  // The number of the chapter whose heading is at the top of the view (0 before the first).
  int CurrentChapter() const;
  // The chapters' headings as the guide gives them, in order.
  QStringList Chapters() const;

 private:
  void Load(bool english);

  QString folder_;
  QString loaded_;  // the file on show; empty before the first
  QListWidget* chapters_;
  QTextBrowser* text_;
};

// The picture size of the guide's Markdown: pictures are taken at 4 screen pixels per LCD pixel and
// shown at half that size, sharp on dense screens.
inline constexpr int kGuidePictureWidth = 256;

}  // namespace varek
