// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status line of the measurement screen: the bottom text page. With no control selected it shows
// the distance between the cursors and the quantity RightParameter chooses (or, in the pulse
// adjustment modes, the value being adjusted); with a control selected its name and value, the value
// highlighted.
#include <cstdint>

namespace varek {

struct Instrument;

// Rewrites page 7 for the selected control `item` (0 when none); does nothing unless
// StatusRedrawRequest is set, and clears it.
void DrawStatusLine(Instrument& ins, uint8_t item);

}  // namespace varek
