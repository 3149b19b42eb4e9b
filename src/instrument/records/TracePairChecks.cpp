// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TracePairChecks.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "settings/StoredTraceSupport.h"

namespace varek {

// Compares the record just read with the live parameters and with the first record's zoom step,
// which the caller must keep before the second read replaces the header.
bool RecordsComparable(const Instrument& ins, uint8_t firstZoomStep) {
  return ParametersComparable(ins) && ins.RecordHeader.ZoomStep == firstZoomStep;
}

void ShowIncomparable(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Несопоставимые"_cp, "Incomparable"});
  PutCentred(ins, 4, TextPair{"параметры!"_cp, "parameters!"});
  WaitForF(ins, 255);
}

}  // namespace varek
