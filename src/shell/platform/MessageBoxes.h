// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes of the start-up. The window shows them through this interface so that tests can
// record them instead of blocking on a dialog.
#include <QString>

class QWidget;

namespace varek {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal box with the error icon and an OK button.
  virtual void Error(QWidget* parent, const QString& text, const QString& caption) = 0;
};

// The real boxes of the platform.
class DesktopMessageBoxes final : public MessageBoxes {
 public:
  void Error(QWidget* parent, const QString& text, const QString& caption) override;
};

}  // namespace varek
