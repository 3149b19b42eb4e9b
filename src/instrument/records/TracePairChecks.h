// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screens of two stored traces share: whether the record read second can be drawn with the
// one read first, and the message when it cannot.
#include <cstdint>

namespace varek {

struct Instrument;

// True when the record in the record buffer matches the live parameters and was stored with
// `firstZoomStep`, the zoom step of the samples in the second trace's buffer. Both buffers are
// scaled with the zoom step of the record read last, so a different step would draw the first
// record at the wrong scale and read beyond its samples.
bool RecordsComparable(const Instrument& ins, uint8_t firstZoomStep);
// "Incomparable" / "parameters!" on rows 2 and 4 of a cleared screen, until KeyF.
void ShowIncomparable(Instrument& ins);

}  // namespace varek
