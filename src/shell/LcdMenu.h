// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context menu of the LCD area: save the display as a PNG picture at 1x to 5x, copy it, choose
// the training line behind the inputs, open the window of the stored traces, the practice, the help or
// the user's guide (it names the shortcuts of the traces, the practice and the help), or tell the
// program's version. In English or Russian, as the instrument's screens.
#include <QImage>
#include <QPoint>
#include <functional>

#include "lines/LineChoice.h"

class QWidget;

namespace varek {

// The "Line" submenu: the shipped lines (the connected one checked) and any other file.
struct LineMenu {
  QList<ShippedLine> Shipped;
  QString ConnectedPath;
  std::function<void(const QString& path)> Connect;
  std::function<void()> OpenFile;
  std::function<void()> Edit;
};

// `picture(scale)` gives the LCD as it shows now with `scale` screen pixels per LCD pixel.
void ShowLcdMenu(QWidget* parent, QPoint globalAt, const std::function<QImage(int scale)>& picture,
                 const std::function<void()>& showTraces, const std::function<void()>& showPractice,
                 const std::function<void()>& showHelp, const std::function<void()>& showGuide,
                 const LineMenu& lines, bool english);

}  // namespace varek
