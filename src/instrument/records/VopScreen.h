// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// The VOP screen of the main menu: sets Vop by a known length, directly or from the cable table,
// and saves, renames and deletes cable entries. Every item but Exit ends with a commit of the
// memory. Returns on Exit.
void VopScreen(Instrument& ins);

}  // namespace varek
