/*
 * Shows help topics in two languages beside a list of their titles. Open fills the list and
 * records whether the file could be read; until it has run, each topic shows the failure note.
 * ShowTopic, called from outside, and a row chosen by the user both end in ShowText, which writes
 * the page. The topic number stored with each row ties the list to the file's topics. A click on a
 * guide link loads nothing here but leaves as a signal.
 */
#include "help/HelpWindow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

namespace varek {

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), contents_(new QListWidget(this)), text_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Справка / Help"));
  // An open help window does not keep the application running once the main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(contents_, 0);
  layout->addWidget(text_, 1);
  contents_->setTextElideMode(Qt::ElideNone);
  // A guide link reads "guide:LANGUAGE/CHAPTER".
  text_->setOpenLinks(false);
  connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    if (link.scheme() != QStringLiteral("guide")) return;
    // For "guide:en/3" the path is "en/3", which gives true and 3.
    emit GuideRequested(link.path().section(u'/', 0, 0) == QStringLiteral("en"), link.path().section(u'/', 1, 1).toInt());
  });
  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when nothing is selected, and there is no item to ask then.
    if (row >= 0) ShowText(contents_->item(row)->data(Qt::UserRole).toInt());
  });
}

void HelpWindow::Open(const QString& path) {
  path_ = path;
  missing_ = file_.Load(path);
  // Refilling the list must not turn the page, so its signals are held back until the function
  // returns.
  const QSignalBlocker quiet(contents_);
  contents_->clear();
  for (auto it = file_.Topics().cbegin(); it != file_.Topics().cend(); ++it) {
    auto* item = new QListWidgetItem(it->titleRu, contents_);
    item->setData(Qt::UserRole, it.key());
    item->setToolTip(it->titleEn);
  }
  // The list as wide as its longest title: no title is cut.
  contents_->setFixedWidth(contents_->sizeHintForColumn(0) + 2 * contents_->frameWidth() +
                           contents_->verticalScrollBar()->sizeHint().width() + 8);
}

void HelpWindow::ShowTopic(int number) {
  ShowText(number);
  // The page is already written; without the blocker, moving the selection would write it again. A
  // number that is not in the list leaves no row selected.
  const QSignalBlocker quiet(contents_);
  contents_->setCurrentRow(-1);
  for (int row = 0; row < contents_->count(); ++row)
    if (contents_->item(row)->data(Qt::UserRole).toInt() == number) contents_->setCurrentRow(row);
  show();
  raise();
}

void HelpWindow::ShowText(int number) {
  // Set before the checks, so CurrentTopic gives the number asked for even when the topic is not
  // found.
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
    // Below 0 there is no link, 0 links the guide as a whole, and a higher number also appears in
    // the link's text.
    if (topic->guideChapter < 0) return QString();
    const QString chapter = QString::number(topic->guideChapter);
    const QString text = topic->guideChapter == 0
                             ? (english ? QStringLiteral("User's guide") : QStringLiteral("Руководство пользователя"))
                             : (english ? QStringLiteral("User's guide, chapter ") : QStringLiteral("Руководство пользователя, глава ")) + chapter;
    return QStringLiteral("<p><a href=\"guide:") + (english ? QStringLiteral("en/") : QStringLiteral("ru/")) + chapter +
           QStringLiteral("\">") + text + QStringLiteral("</a></p>");
  };
  text_->setHtml(QStringLiteral("<h2>") + topic->titleRu.toHtmlEscaped() + QStringLiteral("</h2>") + HelpTextToHtml(topic->textRu) +
                 guideLink(false) + QStringLiteral("<hr><h2>") + topic->titleEn.toHtmlEscaped() + QStringLiteral("</h2>") +
                 HelpTextToHtml(topic->textEn) + guideLink(true));
}

}  // namespace varek
