// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changes to the trace directory and the cable table in memory that the memory and VOP screens (and the
// disk tool's edits) make around their commits.
#include <cstdint>

namespace varek {

struct Instrument;

// Removes entry `index`: the following entries move down one place and the count drops by one.
// Marks the directory for the next commit.
void RemoveTraceEntry(Instrument& ins, uint8_t index);
// Removes cable table entry `index` the same way; marks the cable table for the next commit.
void RemoveCableEntry(Instrument& ins, uint8_t index);
// True when entry `index` names a chain whose first page is free: its pages were released (or never
// were its own), so the entry must not reach the image.
bool TraceEntryReleased(const Instrument& ins, uint8_t index);
// The live parameters into the header of the trace record buffer; the zoom step is the caller's.
void StoreRecordParameters(Instrument& ins);

}  // namespace varek
