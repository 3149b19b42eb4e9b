// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things are on the front panel, in client coordinates of the main window. The front-panel
// picture is drawn to match: its display window lies exactly at
// the LCD area and its three keys exactly at the key areas.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace varek::layout {

inline constexpr int kPixelScale = 2;                      // screen pixels per LCD pixel
inline constexpr QPoint kPictureAt{10, 10};                // top-left corner of the panel picture
inline constexpr QSize kPictureMargin{43, 20};             // client size = picture size + this
inline constexpr QRect kLcdRect{69, 148, 128 * kPixelScale, 64 * kPixelScale};
inline constexpr QRect kKeyRect[3] = {{96, 440, 43, 43}, {177, 440, 43, 43}, {258, 440, 43, 43}};
inline constexpr QPoint kHelpButtonOffset{94, 10};         // from the top-left corner of the KeyF area
inline constexpr QSize kHelpButtonSize{76, 22};
inline constexpr QSize kTracesButtonSize{76, 22};         // the stored-traces key, right of Help
inline constexpr QSize kPracticeButtonSize{76, 22};       // the practice key, right of the traces'
inline constexpr int kPanelButtonGap = 6;
// The well the panel picture draws around those three keys.
inline constexpr QRect kPanelKeysWell{344, 442, 256, 38};
// The name of the connected line, in the inputs' frame between the connectors' names and the warning.
inline constexpr QRect kLineNameRect{398, 223, 326, 16};

// The window's top-left corner: centred on the left half of the screen horizontally and on the whole
// screen vertically. The formula puts a window wider than half the screen partly off the left edge;
// such a window would hide part of the panel, so an edge that would be off the screen is clamped to
// the screen's edge.
QPoint WindowPosition(QSize screen, QSize client);
// The part of the panel a window beside it must leave in view: the LCD, its three keys and the keys of
// the help, the stored traces and the practice.
QRect ControlsRect();
// Where a window beside the main one goes (the help, the guide, the stored traces, the practice, the
// line editor): beside the main window (`main`, its frame), on the side of the screen area with more
// room, `wanted` wide at most and as tall as the area allows, top-aligned with it where its height lets
// it be. Where the room beside is narrower than `minimumWidth`, the window reaches over the main window
// from the screen's edge, as little as it can and never over `keepClear` (the panel's controls on the
// screen). The result is the window's own area (what setGeometry takes): with the window manager's
// `frame` around it, the whole window lies within `area`.
QRect SidePlacement(const QRect& area, const QRect& main, const QRect& keepClear, QSize wanted, int minimumWidth,
                    const QMargins& frame = {});
// Whether a window's own area `client`, with `frame` around it, lies wholly within `area`.
bool WhollyWithin(const QRect& area, const QRect& client, const QMargins& frame);

}  // namespace varek::layout
