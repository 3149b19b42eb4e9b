// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace varek {

struct Instrument;

// Deletes a trace record chosen from the list after a yes/no question, and commits.
void DeleteTrace(Instrument& ins);
// Deletes trace record `index` and commits, without a word on the screen. True on a failed write.
bool RemoveTraceRecord(Instrument& ins, uint8_t index);

}  // namespace varek
