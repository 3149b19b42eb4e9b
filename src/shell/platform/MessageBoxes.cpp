// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBoxes.h"

#include "platform/PlainText.h"

namespace varek {

// The arguments change order here: ErrorPlainly takes the caption before the text.
void DesktopMessageBoxes::Error(QWidget* parent, const QString& text, const QString& caption) {
  ErrorPlainly(parent, caption, text);
}

}  // namespace varek
