#include "LcdMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

namespace varek {
namespace {

void SaveDisplay(QWidget* parent, const std::function<QImage(int)>& picture) {
  bool ok = false;
  const int scale = QInputDialog::getInt(parent, QStringLiteral("Save display as picture"),
                                         QStringLiteral("Screen pixels per LCD pixel (1 to 5):"), 2, 1, 5, 1, &ok);
  if (!ok) return;
  const QImage image = picture(scale);  // the display as it was when the scale was chosen
  const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save display as picture"),
                                                    QStringLiteral("display.png"), QStringLiteral("PNG (*.png)"));
  if (path.isEmpty()) return;
  if (!image.save(path, "PNG"))
    QMessageBox::warning(parent, QStringLiteral("Save display as picture"),
                         QStringLiteral("Cannot write %1").arg(path));
}

}  // namespace

void ShowLcdMenu(QWidget* parent, QPoint globalAt, const std::function<QImage(int)>& picture,
                 const std::function<void()>& showTraces, const std::function<void()>& showHelp) {
  QMenu menu(parent);
  menu.addAction(QStringLiteral("Save display as picture..."), parent, [&] { SaveDisplay(parent, picture); });
  menu.addAction(QStringLiteral("Copy display"), parent,
                 [&] { QApplication::clipboard()->setImage(picture(2)); });
  menu.addSeparator();
  QAction* traces = menu.addAction(QStringLiteral("Stored traces..."), parent, [&] { showTraces(); });
  traces->setShortcut(QKeySequence(Qt::Key_F2));  // shown here; the window answers it
  QAction* help = menu.addAction(QStringLiteral("Help"), parent, [&] { showHelp(); });
  help->setShortcut(QKeySequence(Qt::Key_F1));
  menu.exec(globalAt);
}

}  // namespace varek
