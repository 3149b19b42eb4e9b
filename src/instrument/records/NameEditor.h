// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "records/RecordKind.h"

namespace varek {

struct Instrument;

// Edits the name of trace directory entry `index` or cable entry `index`: 14 characters picked from
// the name alphabet, then "Write to table?". Both step keys held together recall the last name
// confirmed for the kind. Returns true when the name was written into the entry (and kept as the
// kind's last name); false leaves the entry as it was.
bool NameEditor(Instrument& ins, RecordKind kind, uint8_t index);

}  // namespace varek
