// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message of a failed write to the memory, shared by every screen that commits.
#include <cstdint>

namespace varek {

struct Instrument;

// Which write failed, shown with the message.
enum WriteErrorCode : uint8_t {
  WriteErrorTraceSave = 1,
  WriteErrorTraceDelete = 3,
  WriteErrorSettings = 4,  // a parameter set or the shutdown record
  WriteErrorCableTable = 5,
};

// Nothing when `failed` is clear; otherwise "Write error:" with the code on row 2 of a cleared screen
// until KeyF, the step keys' presses read and dropped meanwhile.
void ShowWriteError(Instrument& ins, bool failed, uint8_t code);

}  // namespace varek
