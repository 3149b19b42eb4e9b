// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deletes and renames of trace records and new cable entries asked from outside the instrument
// (Panel::AskRecordChange),
// made by the instrument as its own changes: one commit each, so a power cut leaves the memory as it
// was or as changed. The screens that hold no record's place welcome them at their waits
// (io/OutsideWelcome.h).
namespace varek {

struct Instrument;

// Makes every change asked so far and tells each asker the outcome.
void MakeOutsideChanges(Instrument& ins);

}  // namespace varek
