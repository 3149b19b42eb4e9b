// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// "No room for new record!" on a cleared screen until KeyF: the table is full or no memory is
// mounted.
void ShowNoRoom(Instrument& ins);

}  // namespace varek
