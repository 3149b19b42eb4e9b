// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small key drawn in the front panel's own style (a dark rounded plate with a light caption),
// lighter under the pointer and sunk while pressed. It never takes the focus from the panel, whose
// arrow keys are the instrument's; a keyboard shortcut reaches it instead.
#include <QAbstractButton>

class QPainter;

namespace varek {

class PanelButton final : public QAbstractButton {
  Q_OBJECT
 public:
  PanelButton(const QString& caption, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  bool hovered_ = false;
};

// Draws the pressed state of a front-panel key over the panel picture: the key sunk and shaded.
void DrawPressedKey(QPainter& painter, const QRect& key);

}  // namespace varek
