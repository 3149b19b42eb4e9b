#pragma once
// Where the windows beside the panel go (the help, the stored traces, the practice) and how they are
// remembered: the one rule every such window follows.
#include <QMargins>
#include <QSize>
#include <QString>

class QWidget;

namespace varek {

// The frame the window manager puts around `window`.
QMargins FrameMargins(const QWidget& window);
// `window` goes where the user last put it (remembered under `key`), when that is wholly on the screen,
// frame included, and clear of `main`; otherwise beside `main`, never over it, as tall as the screen
// allows (a height of 0 in `wanted`).
void PlaceBeside(QWidget& window, const QWidget& main, const QString& key, QSize wanted);
// Remembers `window` under `key` where the user leaves it, each time it hides.
void RememberPlace(QWidget& window, const QString& key);

}  // namespace varek
