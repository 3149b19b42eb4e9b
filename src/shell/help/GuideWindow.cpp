// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/GuideWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVector>

namespace varek {
namespace {

// The vertical place of a block in the view's document.
int TopOf(const QTextBrowser* view, const QTextBlock& block) {
  // Document coordinates are also the units of the view's vertical scroll bar, so the result can
  // be set as its value or compared with it.
  return static_cast<int>(view->document()->documentLayout()->blockBoundingRect(block).top());
}

}  // namespace

GuideWindow::GuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), chapters_(new QListWidget(this)), text_(new QTextBrowser(this)) {
  // An open guide does not keep the program running once the main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(chapters_, 0);
  layout->addWidget(text_, 1);
  chapters_->setTextElideMode(Qt::ElideNone);
  chapters_->setWordWrap(true);
  chapters_->setFixedWidth(240);
  // The browser must not follow links itself; the anchorClicked handler below decides where each
  // one goes.
  text_->setOpenLinks(false);
  resize(900, 720);
  connect(chapters_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no selection, and there is no item to read a position from.
    if (row < 0) return;
    const QTextBlock heading = text_->document()->findBlock(chapters_->item(row)->data(Qt::UserRole).toInt());
    text_->verticalScrollBar()->setValue(TopOf(text_, heading));
  });
  // The guides link each other; anything else on the web opens in the browser.
  connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    // Only the file name counts, not the folder. A link to the other language keeps the reader's
    // place by chapter number: from chapter 3 of guide.md, guide.en.md opens at its chapter 3.
    const QString file = link.fileName();
    if (file == QStringLiteral("guide.md") || file == QStringLiteral("guide.en.md"))
      ShowChapter(file == QStringLiteral("guide.en.md"), CurrentChapter());
    else if (link.scheme().startsWith(QStringLiteral("http")))
      QDesktopServices::openUrl(link);
  });
}

void GuideWindow::Load(bool english) {
  const QString path = folder_ + (english ? QStringLiteral("/guide.en.md") : QStringLiteral("/guide.md"));
  setWindowTitle(english ? QStringLiteral("User's guide") : QStringLiteral("Руководство пользователя"));
  if (path == loaded_) return;
  // Noted before the file is opened, so a guide that could not be read is not tried again while
  // the same path is asked for; its message stays on show.
  loaded_ = path;
  // Rebuilding the list can change its current row, and the row handler would then scroll a
  // document that is being replaced.
  const QSignalBlocker quiet(chapters_);
  chapters_->clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    text_->setHtml(QStringLiteral("<p>") +
                   (english ? QStringLiteral("Cannot open the guide:") : QStringLiteral("Не могу открыть руководство:")) +
                   QStringLiteral("</p><p>") + path.toHtmlEscaped() + QStringLiteral("</p>"));
    return;
  }
  text_->setSearchPaths({folder_});
  // The closing slash marks a folder; without it a relative link would replace the last part of
  // the path.
  text_->document()->setBaseUrl(QUrl::fromLocalFile(folder_ + u'/'));
  text_->setMarkdown(QString::fromUtf8(file.readAll()));

  // The chapters are the second-level headings; the display's pictures show at their intended width.
  QVector<int> pictures;
  // Picture positions are only gathered in this walk and formatted afterwards, since changing
  // formats would alter the fragments being iterated. The positions stay good: a format change
  // moves no text.
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 2) {
      auto* item = new QListWidgetItem(block.text(), chapters_);
      item->setData(Qt::UserRole, block.position());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat() &&
          it.fragment().charFormat().toImageFormat().name().contains(QStringLiteral("pictures/")))
        pictures.append(it.fragment().position());
  }
  QTextCursor cursor(text_->document());
  for (const int at : pictures) {
    cursor.setPosition(at);
    // A picture is one character in the document. With the cursor just behind it, charFormat()
    // gives the picture's own format.
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    QTextImageFormat picture = cursor.charFormat().toImageFormat();
    picture.setWidth(kGuidePictureWidth);
    picture.setHeight(kGuidePictureWidth / 2);
    cursor.setCharFormat(picture);
  }
}

void GuideWindow::ShowChapter(bool english, int chapter) {
  Load(english);
  show();
  raise();
  activateWindow();
  // The dot keeps chapter 1 from matching "10." or "12.".
  const QString number = QString::number(chapter) + u'.';
  int row = -1;
  for (int i = 0; i < chapters_->count() && chapter > 0; ++i)
    if (chapters_->item(i)->text().startsWith(number)) row = i;
  // The row handler is silenced and the scrolling done below instead, because setCurrentRow tells
  // nothing when the row is already current, and the view must still return to the heading.
  const QSignalBlocker quiet(chapters_);
  chapters_->setCurrentRow(row);
  const QTextBlock heading =
      row < 0 ? QTextBlock() : text_->document()->findBlock(chapters_->item(row)->data(Qt::UserRole).toInt());
  text_->verticalScrollBar()->setValue(row < 0 ? 0 : TopOf(text_, heading));
}

// The last heading at or above the top of the view wins: with headings at 0, 900 and 2000 and the
// view at 1000, it is the second. Its number is the text before the first dot, and a heading
// without one there gives 0.
int GuideWindow::CurrentChapter() const {
  const int top = text_->verticalScrollBar()->value();
  int chapter = 0;
  for (int i = 0; i < chapters_->count(); ++i) {
    const QTextBlock heading = text_->document()->findBlock(chapters_->item(i)->data(Qt::UserRole).toInt());
    if (TopOf(text_, heading) <= top) chapter = chapters_->item(i)->text().section(u'.', 0, 0).toInt();
  }
  return chapter;
}

QStringList GuideWindow::Chapters() const {
  QStringList titles;
  for (int i = 0; i < chapters_->count(); ++i) titles.append(chapters_->item(i)->text());
  return titles;
}

}  // namespace varek
