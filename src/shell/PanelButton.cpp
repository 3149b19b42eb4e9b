// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelButton.h"

#include <QPainter>
#include <QPainterPath>

namespace varek {

namespace {

// The panel's colours (the drawing's dark plates and light lettering).
const QColor kPlate(0x2f, 0x36, 0x3c);
const QColor kPlateHover(0x3d, 0x46, 0x4e);
const QColor kPlatePressed(0x1e, 0x23, 0x27);
const QColor kEdge(0x5b, 0x66, 0x6f);
const QColor kCaption(0xe6, 0xe9, 0xeb);

}  // namespace

PanelButton::PanelButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  // Without focus the widget gets no key events, so the arrow keys stay with the panel.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

// Room for the caption plus 8 pixels at each side and 4 above and below: a caption 40 wide and 15
// high asks for 56 by 23.
QSize PanelButton::sizeHint() const {
  return {fontMetrics().horizontalAdvance(text()) + 16, fontMetrics().height() + 8};
}

void PanelButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool down = isDown();
  // The half-pixel inset puts the centre of the 1-pixel outline on pixel centres, so its straight
  // sides stay crisp and are not cut at the widget's border.
  const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(kEdge, 1));
  // Pressed is tested first, for the pointer is normally over the key while it is held down.
  painter.setBrush(down ? kPlatePressed : hovered_ ? kPlateHover : kPlate);
  painter.drawRoundedRect(plate, 4, 4);
  if (down) {  // the inner shadow of a sunk plate
    painter.setPen(QPen(QColor(0, 0, 0, 110), 2));
    painter.drawLine(plate.topLeft() + QPointF(4, 1.5), plate.topRight() + QPointF(-4, 1.5));
  }
  painter.setPen(kCaption);
  painter.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

void PanelButton::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(e);
}

void PanelButton::leaveEvent(QEvent* e) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(e);
}

void DrawPressedKey(QPainter& painter, const QRect& key) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath plate;
  plate.addRoundedRect(QRectF(key).adjusted(1, 1, -1, -1), 6, 6);
  painter.fillPath(plate, QColor(0, 0, 0, 70));  // shaded
  // The clip keeps the 3-pixel rim strokes inside the rounded corners; restore() lifts it again,
  // so the caller's painter is left as it came.
  painter.setClipPath(plate);
  painter.setPen(QPen(QColor(0, 0, 0, 120), 3));  // sunk: the shadow of the upper and left rims
  painter.drawLine(key.topLeft() + QPoint(2, 2), key.topRight() + QPoint(-2, 2));
  painter.drawLine(key.topLeft() + QPoint(2, 2), key.bottomLeft() + QPoint(2, -2));
  painter.restore();
}

}  // namespace varek
