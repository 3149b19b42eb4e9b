// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// Power-on: memory probe and mount, title screen, restore, then the measurement loop; returns after
// a confirmed shutdown.
void BootSequence(Instrument& ins);

// Records the last state, switches the backlight off and blanks the display.
void Shutdown(Instrument& ins);

}  // namespace varek
