// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Subtraction and comparison of two traces: two stored traces, the live trace and a stored one, or
// the two inputs, shown one over the other or as their difference.
namespace varek {

struct Instrument;

// The pair menu and the measurement screens it opens; returns when the user picks Exit.
void TracePairScreen(Instrument& ins, bool subtract);

}  // namespace varek
