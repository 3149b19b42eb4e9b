#pragma once
// The two choices made before a trace is saved: how far it may later be zoomed into, and how many
// sweeps are averaged for it.
#include <cstdint>

namespace varek {

struct Instrument;

constexpr uint8_t kNoRoomForRecord = 255;

// Offers the zoom steps 0..6 (the items "1" to "64") whose record fits into the free pages for trace
// data and whose samples stay at least one position unit apart; returns the chosen step, or
// kNoRoomForRecord after "It is not enough memories for writing!" when not even one page is free.
// An overwritten record's pages do not count: they are free only after the commit that drops it.
uint8_t ChooseSaveZoom(Instrument& ins);
// Edits the averaging count for the saved trace within 1..255, starting from `count`.
uint8_t ChooseSaveAveraging(Instrument& ins, uint8_t count);

}  // namespace varek
