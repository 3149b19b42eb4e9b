/*
 * Shows start-up errors in a modal Qt box, blocking until it closes.
 */
#include "platform/MessageBoxes.h"

#include <QMessageBox>

namespace varek {

void DesktopMessageBoxes::Error(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox::critical(parent, caption, text);
}

}  // namespace varek
