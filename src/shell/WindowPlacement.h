// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the windows beside the panel go (the help, the guide, the stored traces, the practice, the
// line editor) and how they are remembered: the one rule every such window follows.
#include <QMargins>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace varek {

// The frame the window manager puts around `window`.
QMargins FrameMargins(const QWidget& window);
// `window` goes where the user last put it (remembered under `key`), when that is wholly on the screen,
// frame included, and clear of the panel's controls; otherwise beside `main`, as tall as the screen
// allows (a height of 0 in `wanted`), narrowed down to the window's minimum where the room is short and
// reaching over `main` past that, never over the LCD and the keys. Once the window manager has framed
// the window, a frame that does not fit on the screen after all is moved onto it.
void PlaceBeside(QWidget& window, const QWidget& main, const QString& key, QSize wanted);
// Remembers `window` under `key` where the user leaves it, each time it hides.
void RememberPlace(QWidget& window, const QString& key);
// Calls `then` once the window manager has framed `main` (where windows are framed after they show,
// as on X11; at once elsewhere, and after a second at most where no window manager frames it).
void WhenFramed(QWidget& main, std::function<void()> then);

}  // namespace varek
