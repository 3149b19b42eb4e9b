// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// Edits the instrument's serial number (14 characters of the header page) with the name alphabet.
// True when the operator stored a new number; the caller saves it.
bool SerialNumberEditor(Instrument& ins);

}  // namespace varek
