/*
 * Computes window positions from the sizes and rectangles passed in, with no state of its own.
 */
#include "FrontPanelLayout.h"

#include <algorithm>

namespace varek::layout {

QPoint WindowPosition(QSize screen, QSize client) {
  const int left = (screen.width() / 2 - client.width()) / 2;
  const int top = (screen.height() - client.height()) / 2;
  return {std::max(left, 0), std::max(top, 0)};
}

QRect HelpPlacement(const QRect& area, const QRect& main, QSize wanted, const QMargins& frame) {
  constexpr int kGap = 8;
  wanted = wanted.grownBy(frame);
  // right() is the last column inside a QRect: an area of columns 0 to 1919 and a main window of
  // 100 to 899 leave 92 on the left and 1012 on the right, starting at 908.
  const int roomLeft = main.left() - kGap - area.left();
  const int roomRight = area.right() - (main.right() + kGap);
  const bool right = roomRight >= roomLeft;
  const int width = std::max(1, std::min(wanted.width(), right ? roomRight : roomLeft));
  const int height = std::min(wanted.height(), area.height());
  const int left = right ? main.right() + 1 + kGap : main.left() - kGap - width;
  // Moves the window up when it would run past the bottom: in an area of rows 0 to 1079, a height
  // of 900 turns a main top of 300 into 180.
  const int top = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height));
  return QRect(left, top, width, height).marginsRemoved(frame);
}

bool WhollyWithin(const QRect& area, const QRect& client, const QMargins& frame) {
  return area.contains(client.marginsAdded(frame));
}

}  // namespace varek::layout
