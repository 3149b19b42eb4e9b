// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INITIAL PARAMETERS, the main menu's "Default": the language, the Change menu, and the restore of
// the user or the factory set.
namespace varek {

struct Instrument;

void InitialParametersMenu(Instrument& ins);
// Asks, then loads the factory set (with its pulse settings) or, without mounted memory, the
// built-in defaults. True when loaded; no answer changes nothing.
bool RestoreFactoryAdjustment(Instrument& ins);

}  // namespace varek
