// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpWindow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

namespace varek {

// Builds a two-pane help window and keeps its topic list and text in step. Each list row carries
// its topic number as item data, so choosing a row leads to ShowText, which looks the number up in
// the loaded file and renders both languages. Outside callers enter through ShowTopic. The number
// in current_ outlives a reload or a language change, and 0 means nothing has been shown yet. Call
// Open first: until then missing_ is true and topics show the "cannot open" note.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), contents_(new QListWidget(this)), text_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Справка"));
  // Qt ends the program when the last window with this attribute closes; an open help window must
  // not keep it running.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(contents_, 0);
  layout->addWidget(text_, 1);
  contents_->setTextElideMode(Qt::ElideNone);
  // A guide link reads "guide:LANGUAGE/CHAPTER".
  text_->setOpenLinks(false);
  connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    // For "guide:en/3" the path is "en/3", which emits (true, 3).
    if (link.scheme() != QStringLiteral("guide")) return;
    emit GuideRequested(link.path().section(u'/', 0, 0) == QStringLiteral("en"), link.path().section(u'/', 1, 1).toInt());
  });
  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no selection, and there is no item to ask for a number.
    if (row >= 0) ShowText(contents_->item(row)->data(Qt::UserRole).toInt());
  });
}

void HelpWindow::Open(const QString& path) {
  path_ = path;
  // Load answers true on failure, so its result is the missing flag as it stands.
  missing_ = file_.Load(path);
  FillContents();
}

void HelpWindow::SetLanguage(bool english) {
  if (english == english_) return;
  english_ = english;
  setWindowTitle(english ? QStringLiteral("Help") : QStringLiteral("Справка"));
  FillContents();
  if (current_ != 0) ShowText(current_);
}

// The topics' titles in the window's language (the other's as the tip), the shown one still chosen.
void HelpWindow::FillContents() {
  // Clearing and reselecting would otherwise fire currentRowChanged and render text in the middle
  // of the rebuild.
  const QSignalBlocker quiet(contents_);
  contents_->clear();
  // QMap iterates by ascending key, so topics stand in number order whatever their order in the
  // file.
  for (auto it = file_.Topics().cbegin(); it != file_.Topics().cend(); ++it) {
    auto* item = new QListWidgetItem(english_ ? it->titleEn : it->titleRu, contents_);
    item->setData(Qt::UserRole, it.key());
    item->setToolTip(english_ ? it->titleRu : it->titleEn);
    if (it.key() == current_) contents_->setCurrentItem(item);
  }
  // The list as wide as its longest title: no title is cut.
  contents_->setFixedWidth(contents_->sizeHintForColumn(0) + 2 * contents_->frameWidth() +
                           contents_->verticalScrollBar()->sizeHint().width() + 8);
}

void HelpWindow::ShowTopic(int number) {
  ShowText(number);
  const QSignalBlocker quiet(contents_);
  // Cleared first, so that a number without a row leaves nothing selected.
  contents_->setCurrentRow(-1);
  for (int row = 0; row < contents_->count(); ++row)
    if (contents_->item(row)->data(Qt::UserRole).toInt() == number) contents_->setCurrentRow(row);
  show();
  raise();
}

void HelpWindow::ShowText(int number) {
  // Recorded even when the lookup fails, so SetLanguage repeats the same request.
  current_ = number;
  if (missing_) {
    text_->setHtml(QStringLiteral("<p>Не могу открыть файл справки / Cannot open the help file:</p><p>") +
                   path_.toHtmlEscaped() + QStringLiteral("</p>"));
    return;
  }
  const HelpTopic* topic = file_.Find(number);
  if (!topic) {
    text_->setHtml(QStringLiteral("<p>Раздел ") + QString::number(number) + QStringLiteral(" не найден / Topic ") + QString::number(number) +
                   QStringLiteral(" not found.</p>"));
    return;
  }
  const auto guideLink = [topic](bool english) {
    if (topic->guideChapter < 0) return QString();
    const QString chapter = QString::number(topic->guideChapter);
    // Chapter 0 gets a title without a number, though its link still ends in "/0".
    const QString text = topic->guideChapter == 0
                             ? (english ? QStringLiteral("User's guide") : QStringLiteral("Руководство пользователя"))
                             : (english ? QStringLiteral("User's guide, chapter ") : QStringLiteral("Руководство пользователя, глава ")) + chapter;
    return QStringLiteral("<p><a href=\"guide:") + (english ? QStringLiteral("en/") : QStringLiteral("ru/")) + chapter +
           QStringLiteral("\">") + text + QStringLiteral("</a></p>");
  };
  const auto part = [&](bool english) {
    return QStringLiteral("<h2>") + (english ? topic->titleEn : topic->titleRu).toHtmlEscaped() + QStringLiteral("</h2>") +
           HelpTextToHtml(english ? topic->textEn : topic->textRu) + guideLink(english);
  };
  text_->setHtml(part(english_) + QStringLiteral("<hr>") + part(!english_));
}

}  // namespace varek
