// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which reflections past the end are the pulse coming back again: the arrivals that going once more
// between two reflections the line already showed predicts.
#include "measurement/RangeLooks.h"

namespace varek {

// Whether `r` arrives where, and no higher than, a first-order multiple of the known reflections:
// the pulse went out to one of them (j), back up to an earlier one (i), out again to one at or past
// j (k) and home, so it arrives as far past k as j lies past i. Its height is bounded by the three
// heights and what the line before i lets through both ways.
bool IsMultiple(const LineLooks& line, const KnownReflection& r);

}  // namespace varek
