// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two choices made before a trace is saved: how far it may later be zoomed into, and how many
// sweeps are averaged for it.
#include <cstdint>

namespace varek {

struct Instrument;

constexpr uint8_t kNoRoomForRecord = 255;

// Offers the zoom steps 0..6 (the items "1" to "64") whose record fits into `pages` (the room for a
// new record, or for one that replaces another) and whose samples stay at least one position unit
// apart; returns the chosen step, or kNoRoomForRecord when not even one page is free: after "It is
// not enough memories for writing!", or the memory-too-full message when not even a delete fits.
uint8_t ChooseSaveZoom(Instrument& ins, uint8_t pages);
// Edits the averaging count for the saved trace within 1..255, starting from `count`.
uint8_t ChooseSaveAveraging(Instrument& ins, uint8_t count);

}  // namespace varek
