// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A yes/no question of the settings screens: its lines centred on consecutive rows of a cleared
// screen, then the answers under them.
#include <cstdint>
#include <initializer_list>

#include "io/Cp1251.h"
#include "io/Text.h"

namespace varek {

struct Instrument;

// Asked before the user set or the factory set is saved.
inline constexpr TextPair SaveAdjustmentQuestion{"Сохранить настройки?"_cp, "Save adjustment?"};

// Draws `lines` from row `firstRow` on, then AskYesNo; true for yes.
bool AskQuestion(Instrument& ins, uint8_t firstRow, std::initializer_list<TextPair> lines);

}  // namespace varek
