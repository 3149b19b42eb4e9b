// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message for a memory too full to change on the instrument: not even the commit of a delete
// can be placed on the pages the committed image leaves free. The way out is on the PC.

namespace varek {

struct Instrument;

// Says so on a cleared screen, with the command that frees a record on the PC, until KeyF.
void ShowMemoryTooFull(Instrument& ins);

}  // namespace varek
