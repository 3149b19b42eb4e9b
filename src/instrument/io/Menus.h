// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's ways of asking the user to choose: the list menu, the main-menu grid of the
// measurement screen and the yes/no question, plus one cell of the name editors' alphabet. Each is a
// screen loop: draw when Changed is set, otherwise Yield; read the keys; end on KeyF.
#include <cstdint>
#include <string_view>

#include "io/Cp1251.h"
#include "io/MenuTables.h"
#include "io/Text.h"

namespace varek {

struct Instrument;

// The characters the name editors offer, four rows of 20 cells (index 47 is a small x, the last
// four cells are blanks).
inline constexpr const char* NameAlphabet =
    "АБВГДЕЖЗИЙКЛМНОПРСТУ"
    "ФХЦЧШЩЪЫЬЭЮЯ 1234567"
    "890-+.,x()ABCDEFGHIJ"
    "KLMNOPQRSTUVWXYZ    "_cp;
static_assert(std::string_view(NameAlphabet).size() == 80);

// Shows items 0..n-1 of `table` centred on pages first.., the chosen one as a dark bar, and returns
// the index confirmed with KeyF. KeyLeft moves up, KeyRight down; the selection stops at the ends.
// The caller clears the screen and draws any title first; `title`, when given, draws it (and clears
// the screen) again after a change of the memory made from outside at the menu's waits.
uint8_t ListMenu(Instrument& ins, const TextPair* table, uint8_t n, uint8_t first, uint8_t start,
                 void (*title)(Instrument&) = nullptr);
uint8_t ListMenu(Instrument& ins, const TextPair* table, MenuLayout layout, void (*title)(Instrument&) = nullptr);

// The 16-item grid: clears the screen, highlights MainMenuItem and steps it cyclically (7 -> 8 moves
// to the top of the right column, 15 -> 0 back to the start); returns it when KeyF confirms.
uint8_t MainMenu(Instrument& ins);

// Yes (left, KeyLeft) or no (right, KeyRight) on page 5 under the caller's question; opens on no.
// Returns 1 for yes. The answers stay on the screen.
uint8_t AskYesNo(Instrument& ins);

// Cell k (0..79) of NameAlphabet at column (k mod 20) * 6, page k / 20: seven columns, so a
// highlighted cell is a closed dark block.
void PutAlphabetCell(Instrument& ins, uint8_t k);

}  // namespace varek
