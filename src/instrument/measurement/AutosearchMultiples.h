// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which reflections past the end are the pulse coming back again: the arrivals that going once more
// between two reflections the line already showed predicts.
#include "measurement/RangeLooks.h"

namespace varek {

// Whether `r` arrives where, and no higher than, first-order multiples of the known reflections:
// the pulse went out to one of them (j), back up to an earlier one (i), out again to one at or past
// j (k) and home, so it arrives as far past k as j lies past i. Its height is bounded by the three
// heights and what the line before i lets through both ways. Each screen that shows r is asked with
// its own reading of r and of the reflections before it, no lower than most screens read them: on a
// lossy line a wider pulse brings back more of every reflection alike.
bool IsMultiple(const Instrument& ins, const LineLooks& line, const KnownReflection& r);

}  // namespace varek
