// SPDX-License-Identifier: GPL-3.0-or-later
#include "LcdMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <iterator>

#include "Messages.h"
#include "Version.h"
#include "platform/FileFolders.h"
#include "platform/PlainText.h"

namespace varek {
namespace {

// Builds and runs the LCD's pop-up menu, in Russian or English as the caller asks. ShowLcdMenu
// fills the menu and waits for a choice; saving, copying and the about box are handled here, while
// the other entries call back into the functions passed in. Both saving and copying get their
// image from `picture`, which takes the scale. Wording comes from Pick for pairs written in place,
// Russian first, and from Text for messages shared by id.
QString Pick(bool english, const char* russian, const char* text) { return QString::fromUtf8(english ? text : russian); }
QString Text(MessageId id, bool english) { return QString::fromStdString(Message(id, english)); }

// The titles of the line groups, in the order of kLineGroups: Russian, English.

void SaveDisplay(QWidget* parent, const std::function<QImage(int)>& picture, bool english) {
  const QString title = Pick(english, "Сохранить экран как рисунок", "Save display as picture");
  bool ok = false;
  // The scale starts at 2 and is held to 1 to 5; cancelling leaves `ok` false, and nothing is
  // drawn or written.
  const int scale = QInputDialog::getInt(parent, title,
                                         Pick(english, "Точек экрана на точку дисплея (1-5):",
                                              "Screen pixels per LCD pixel (1 to 5):"),
                                         2, 1, 5, 1, &ok);
  if (!ok) return;
  const QImage image = picture(scale);  // the display as it was when the scale was chosen
  const QString key = QStringLiteral("PicturesFolder");
  const QString suggested = QDir(DialogFolder(key, FileKind::Picture)).filePath(QStringLiteral("display.png"));
  const QString path = QFileDialog::getSaveFileName(parent, title, suggested, QStringLiteral("PNG (*.png)"));
  if (path.isEmpty()) return;
  // Remembered before the write, so the chosen folder is kept even when saving fails.
  RememberDialogFolder(key, path);
  if (!image.save(path, "PNG"))
    WarnPlainly(parent, title, Pick(english, "Не могу записать %1", "Cannot write %1").arg(path));
}

void ShowAbout(QWidget* parent, bool english) {
  QMessageBox::about(parent, Pick(english, "О программе", "About"),
                     Pick(english, "Виртуальный прибор VAREK, версия %1\n\nПортативный цифровой рефлектометр на экране "
                                   "компьютера.",
                          "Virtual VAREK, version %1\n\nA portable digital time-domain reflectometer on your desktop.")
                         .arg(QStringLiteral(VAREK_VERSION)));
}

}  // namespace

// The menu is made anew at each call, so its language and check mark follow the arguments of the
// moment. The handlers hold those arguments by reference, which works only because exec blocks and
// the picked entry's handler runs before it returns; showing the menu without waiting would leave
// them dangling.
void ShowLcdMenu(QWidget* parent, QPoint globalAt, const std::function<QImage(int)>& picture,
                 const std::function<void()>& showTraces, const std::function<void()>& showPractice,
                 const std::function<void()>& showHelp, const std::function<void()>& showGuide,
                 const LineMenu& lines, bool english) {
  QMenu menu(parent);
  menu.addAction(Pick(english, "Сохранить экран как рисунок...", "Save display as picture..."), parent,
                 [&] { SaveDisplay(parent, picture, english); });
  // The picture is taken when the entry is picked, not when the menu opens, at 2 screen pixels per
  // LCD pixel.
  menu.addAction(Pick(english, "Копировать экран", "Copy display"), parent,
                 [&] { QApplication::clipboard()->setImage(picture(2)); });
  menu.addSeparator();
  QMenu* line = menu.addMenu(Text(MessageId::LineMenu, english));
  line->setToolTipsVisible(true);
  // The shipped lines by group, each group a submenu in the order of kLineGroups; a line of no known
  // group stands on its own after them.
  QMenu* groups[std::size(kLineGroups)] = {};
  // With the groups in the outer loop the submenus follow kLineGroups whatever order the lines
  // come in, and a group without lines gets no submenu.
  for (size_t g = 0; g < std::size(kLineGroups); ++g)
    for (const ShippedLine& shipped : lines.Shipped)
      if (!groups[g] && shipped.Group == QLatin1String(kLineGroups[g])) {
        groups[g] = line->addMenu(Pick(english, kLineGroupTitles[g][0], kLineGroupTitles[g][1]));
        groups[g]->setToolTipsVisible(true);
      }
  for (const ShippedLine& shipped : lines.Shipped) {
    QMenu* into = line;
    // A matching group already has its submenu from the loop above, so `into` is not null; with no
    // match it stays the line menu itself.
    for (size_t g = 0; g < std::size(kLineGroups); ++g)
      if (shipped.Group == QLatin1String(kLineGroups[g])) into = groups[g];
    // The path is copied into the handler, while `lines` is held by reference for its Connect.
    QAction* choice = into->addAction(english ? shipped.Name : shipped.NameRu, parent,
                                      [&lines, path = shipped.Path] { lines.Connect(path); });
    choice->setCheckable(true);
    // Ticks the line whose path equals ConnectedPath; when none does, no entry is ticked.
    choice->setChecked(shipped.Path == lines.ConnectedPath);
    choice->setToolTip(english ? shipped.Comment : shipped.CommentRu);
  }
  // Without shipped lines there is nothing above to set apart from the entries that follow.
  if (!lines.Shipped.isEmpty()) line->addSeparator();
  line->addAction(Text(MessageId::OpenLineFile, english), parent, [&] { lines.OpenFile(); });
  line->addAction(Pick(english, "Редактор линии...", "Line editor..."), parent, [&] { lines.Edit(); });
  QAction* traces = menu.addAction(Pick(english, "Записанные рефлектограммы...", "Stored traces..."), parent,
                                   [&] { showTraces(); });
  traces->setShortcut(QKeySequence(Qt::Key_F2));  // shown here; the window answers it
  QAction* practice = menu.addAction(Pick(english, "Практика...", "Practice..."), parent, [&] { showPractice(); });
  practice->setShortcut(QKeySequence(Qt::Key_F3));
  QAction* help = menu.addAction(Text(MessageId::HelpButton, english), parent, [&] { showHelp(); });
  help->setShortcut(QKeySequence(Qt::Key_F1));
  menu.addAction(Pick(english, "Руководство пользователя", "User's guide"), parent, [&] { showGuide(); });
  menu.addAction(Pick(english, "О программе...", "About..."), parent, [&] { ShowAbout(parent, english); });
  menu.exec(globalAt);
}

}  // namespace varek
