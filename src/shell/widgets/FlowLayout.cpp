// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FlowLayout.h"

#include <QWidget>
#include <algorithm>

namespace varek {

// Places the items left to right and starts a new row when the next one would cross the right
// edge. Arrange both measures and places; setGeometry runs it and keeps the resulting height,
// which minimumSize and sizeHint then use as their lower bound. The layout owns its items, so the
// destructor takes them out one by one and deletes them.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size.grownBy(m).expandedTo(QSize(0, height_));
}

QSize FlowLayout::sizeHint() const {
  int width = 0, height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return QSize(width, height).grownBy(m).expandedTo(QSize(0, height_));
}

// Where the rows change in number, the layouts around are asked again once this pass is over.
void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int height = Arrange(rect, true);
  // An unchanged height ends the cycle: invalidating leads to another pass, which must stop here
  // once the rows have settled.
  if (height == height_) return;
  height_ = height;
  if (QWidget* owner = parentWidget()) QMetaObject::invokeMethod(owner, [this] { invalidate(); }, Qt::QueuedConnection);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = std::max(0, spacing());
  int x = area.x(), y = area.y(), rowHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    // An item wider than the area is cut to its width, but never below its own minimum.
    const QSize size = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX)).expandedTo(item->minimumSize());
    // QRect::right() is x + width - 1, hence the + 1: in an area 100 wide from 0, an item 40 wide
    // at x = 60 still fits and one of 41 wraps. The first item of a row never wraps, so no row
    // stays empty.
    if (x > area.x() && x + size.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + gap;
      rowHeight = 0;
    }
    if (place) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + gap;
    rowHeight = std::max(rowHeight, size.height());
  }
  const QMargins m = contentsMargins();
  return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace varek
