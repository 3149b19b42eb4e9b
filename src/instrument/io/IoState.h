// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display, text and key-reading state of the instrument thread.
#include <cstdint>

namespace varek {

struct Instrument;

struct IoState {
  uint8_t LcdColumn = 0;       // column the next column byte goes to, 0..127
  uint8_t LcdPage = 0;         // page (text row) of the next column byte, 0..7
  bool InvertText = false;     // column bytes are written inverted (highlight)
  char FormatBuffer[22] = {};  // one formatted line of at most 21 characters
  uint8_t Language = 0;        // 0 Russian, 1 English
  bool Changed = false;        // a stepped value moved: the screen must be redrawn
  uint8_t RepeatCountdown = 0; // ticks still to wait; set by waits and screens, never counted down
  uint8_t MainMenuItem = 0;    // item the main menu opens on
  // Changes of stored records asked from outside (Panel::AskRecordChange) are made at the waits of
  // screens that set this: screens that hold no record's place and have no change of memory under way.
  bool OutsideChangesWelcome = false;
  bool StoredChangedOutside = false;  // such a change was made: a screen showing the memory redraws
  void (*MakeOutsideChanges)(Instrument& ins) = nullptr;  // the records' hook
};

}  // namespace varek
