#pragma once
// The context menu of the LCD area: save the display as a PNG picture at 1x to 5x, or copy it.
#include <QImage>
#include <QPoint>
#include <functional>

class QWidget;

namespace varek {

// `picture(scale)` gives the LCD as it shows now with `scale` screen pixels per LCD pixel.
void ShowLcdMenu(QWidget* parent, QPoint globalAt, const std::function<QImage(int scale)>& picture);

}  // namespace varek
