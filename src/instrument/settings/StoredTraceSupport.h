// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screens that show stored traces share: whether a record matches the live parameters and
// the name of the record on screen (the copy of its samples as the second trace is
// CopyReferenceSamples of measurement/ReferenceTrace.h).
#include <cstdint>

namespace varek {

struct Instrument;

// True when the parameters in the header of the trace record buffer equal the live ones in
// everything that shapes the samples: window, Vop, pulse width, offset, range, zoom, averaging, gain
// and compensation. The cursors and the input do not count.
bool ParametersComparable(const Instrument& ins);
// The name of trace directory entry `index` (0-based) into DisplayedRecordName; an index beyond
// the directory leaves it as it is.
void CopyRecordName(Instrument& ins, uint8_t index);

}  // namespace varek
