// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// One page with every measurement setting in force (and the name of the stored trace on screen in
// the stored-trace modes); KeyF returns.
void ParameterSummary(Instrument& ins);

}  // namespace varek
