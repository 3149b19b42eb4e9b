// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From a line described by kind to the pieces the pulse meets (LineSections.h).
#include "line/LineDescription.h"
#include "line/LineSections.h"

namespace varek {

// A loading coil's inductance: the usual coil of a loaded telephone pair.
inline constexpr double kLoadCoilHenry = 0.088;

// True when the input is described by kind alone (at least one event, none given by its amplitude):
// its response is then computed from its pieces.
bool DescribedByKind(const InputDescription& input);
// The pieces of a checked input described by kind, from the instrument outwards; an input that ends
// nowhere ends matched, as a cable that goes on beyond every range.
void InputSections(const InputDescription& input, LineSections& sections);

}  // namespace varek
