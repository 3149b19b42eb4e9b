// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu's "Mode": comparison and subtraction of traces, the choice of input, the
// autosearch of the line's end and the attenuation compensation.
namespace varek {

struct Instrument;

// Shows the mode menu until one of its items ends it.
void ModeMenu(Instrument& ins);

}  // namespace varek
