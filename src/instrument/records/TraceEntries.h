#pragma once
// Changes to the trace directory in memory that the memory screen makes around the record writes.
#include <cstdint>

namespace varek {

struct Instrument;

// Removes entry `index`: the following entries move down one place and the count drops by one.
// Marks the directory for the next commit.
void RemoveTraceEntry(Instrument& ins, uint8_t index);
// True when entry `index` names a chain whose first page is free: its pages were released (or never
// were its own), so the entry must not reach the image.
bool TraceEntryReleased(const Instrument& ins, uint8_t index);
// The live parameters into the header of the trace record buffer; the zoom step is the caller's.
void StoreRecordParameters(Instrument& ins);

}  // namespace varek
