// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Count words that agree with their numbers: English has one and other, Russian one, few and many
// (1 запись, 2 записи, 5 записей, 11 записей, 21 запись).
#include <cstdint>
#include <string>

namespace varek {

enum class Noun : uint8_t {
  Page, Record, TraceRecord, CableEntry, Sweep, SubSample, Byte, Event, Problem, Name, Try, Minute, Count_
};

// The word alone, for `count`.
const char* CountWord(int64_t count, Noun noun, bool english);
// "count word".
std::string Counted(int64_t count, Noun noun, bool english);

}  // namespace varek
