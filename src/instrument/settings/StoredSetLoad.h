// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading stored parameter sets into the live parameters: the header page's user and factory sets,
// the root page's last-state and backup sets and a trace record's header. A stored set may come from
// a damaged image or one written by another program, so every value outside the range the
// instrument's own controls allow is brought back into it (a value above the range to its top, below
// to its bottom); a value within its range is taken exactly as stored.
#include "storage/StorageState.h"

namespace varek {

struct Instrument;

// The parameter block, the cursors, the compensation and, through SelectInput, the input. A
// non-finite compensation coefficient becomes 0 with the compensation off.
void LoadStoredSet(Instrument& ins, const StoredParameterSet& set);
// The set in the header of the trace record buffer, all but the input; the record's Zoom also leaves
// room for its zoom step.
void LoadRecordParameters(Instrument& ins);
// From a set's extension: the automatic pulse switch and the right-hand status parameter.
void LoadExtensionChoices(Instrument& ins, const SetExtension& extension);
// From a set's extension: the automatic pulse width ratio and the pulse shift.
void LoadExtensionPulse(Instrument& ins, const SetExtension& extension);

}  // namespace varek
