// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// The memory screen of the main menu: the free memory, then Open (view a stored trace in the
// measurement screen), Save, Delete and Exit. Returns on Exit, or after a shutdown confirmed while
// a stored trace was viewed.
void MemoryScreen(Instrument& ins);

// Resuming the state of the last shutdown while a stored trace was viewed: the record in use is
// loaded again and viewed with the parameters recorded at shutdown.
void ResumeMemoryMode(Instrument& ins);

}  // namespace varek
