// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two kinds of named entries the record screens work on, and how many of each the tables in
// memory may hold, whatever count a damaged root page carries.
#include <cstdint>

#include "core/Instrument.h"

namespace varek {

enum class RecordKind : uint8_t { Trace, Cable };

// The trace directory's count, never beyond the 240 entries the directory holds.
inline uint8_t TraceCount(const Instrument& ins) {
  return ins.RootPage.TraceCount < kMaxTraceRecords ? ins.RootPage.TraceCount : kMaxTraceRecords;
}

// The cable table's count, never beyond its 64 slots.
inline uint8_t CableCount(const Instrument& ins) {
  return ins.RootPage.CableCount < kCableSlots ? ins.RootPage.CableCount : kCableSlots;
}

}  // namespace varek
