#include "FrontPanelLayout.h"

#include <algorithm>

namespace varek::layout {

QPoint WindowPosition(QSize screen, QSize client) {
  const int left = (screen.width() / 2 - client.width()) / 2;
  const int top = (screen.height() - client.height()) / 2;
  return {std::max(left, 0), std::max(top, 0)};
}

}  // namespace varek::layout
