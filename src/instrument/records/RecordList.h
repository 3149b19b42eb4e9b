// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "records/RecordKind.h"

namespace varek {

struct Instrument;

// The list of stored traces (name and share of the memory) or cables (name and shortening) with
// the EXIT line first and a scroll bar on the right. Returns 0 for EXIT, else the 1-based position
// of the chosen entry. `count` is limited to what the table in memory holds.
uint8_t RecordList(Instrument& ins, RecordKind kind, uint8_t count);

}  // namespace varek
