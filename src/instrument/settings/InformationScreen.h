// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Info item of the main menu: the version lines and, unless the service menu hid them, the menus
// of the contact pages.
#include <cstdint>

namespace varek {

struct Instrument;

inline constexpr uint16_t BiosVersion = 0x0106;  // high byte major, low byte minor
inline constexpr uint8_t ProgramVersionMajor = 2;
inline constexpr uint8_t ProgramVersionMinor = 32;

// Clears the screen; row 0 the BIOS and program versions, row 1 the maker's notice.
void ShowVersionLines(Instrument& ins);
void InformationScreen(Instrument& ins);
void RepresentativesMenu(Instrument& ins);
void RussiaRepresentativesMenu(Instrument& ins);

}  // namespace varek
