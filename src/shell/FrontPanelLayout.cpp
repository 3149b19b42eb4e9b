// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrontPanelLayout.h"

#include <algorithm>

namespace varek::layout {

// Computes where windows go from plain rectangles, touching no window and keeping no state.
// WindowPosition places the main window, ControlsRect bounds the controls a neighbour must leave
// in view, and SidePlacement fits such a neighbour beside the main window or partly over it.
// QRect's right() and bottom() are the last pixel inside, hence the + 1 terms.
QPoint WindowPosition(QSize screen, QSize client) {
  const int left = (screen.width() / 2 - client.width()) / 2;
  const int top = (screen.height() - client.height()) / 2;
  return {std::max(left, 0), std::max(top, 0)};
}

QRect ControlsRect() {
  QRect controls = kLcdRect;
  for (const QRect& key : kKeyRect) controls |= key;
  const QPoint help = kKeyRect[2].topLeft() + kHelpButtonOffset;
  const int width = kHelpButtonSize.width() + kTracesButtonSize.width() + kPracticeButtonSize.width() + 2 * kPanelButtonGap;
  return controls | QRect(help, QSize(width, kHelpButtonSize.height()));
}

QRect SidePlacement(const QRect& area, const QRect& main, const QRect& keepClear, QSize wanted, int minimumWidth,
                    const QMargins& frame) {
  constexpr int kGap = 8;
  // From here to the return sizes include the frame; the last line takes it off again.
  wanted = wanted.grownBy(frame);
  minimumWidth = std::min(minimumWidth + frame.left() + frame.right(), wanted.width());
  const int roomLeft = main.left() - kGap - area.left();
  const int roomRight = area.right() - (main.right() + kGap);
  bool right = roomRight >= roomLeft;
  // With area.right() 1919 and main.right() 999 the room is 912, which from a left of 1008 ends
  // exactly at 1919.
  int width = std::min(wanted.width(), right ? roomRight : roomLeft);
  int left = right ? main.right() + 1 + kGap : main.left() - kGap - width;
  if (width < minimumWidth) {
    // Over the main window from the screen's edge, on the side its controls leave more room.
    const int clearLeft = keepClear.left() - kGap - area.left();
    const int clearRight = area.right() - (keepClear.right() + kGap);
    right = clearRight >= clearLeft;
    // This may come out below the minimum: keeping off the controls outranks the width.
    width = std::min(minimumWidth, right ? clearRight : clearLeft);
    left = right ? area.right() + 1 - width : area.left();
  }
  width = std::max(1, width);
  const int height = std::min(wanted.height(), area.height());
  // Moves up only as far as it must to fit: 600 high in an area from 0 to 1079, a main top of 700
  // becomes 480.
  const int top = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height));
  return QRect(left, top, width, height).marginsRemoved(frame);
}

bool WhollyWithin(const QRect& area, const QRect& client, const QMargins& frame) {
  return area.contains(client.marginsAdded(frame));
}

}  // namespace varek::layout
