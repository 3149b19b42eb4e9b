// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The autosearch and the pulse-front calibration over the plain step-by-step line model: the
// oracle for the instrument's fast gain search and acquisition, in tests and in the benchmarks.
// The failure message and its wait are left out; everything else leaves the state as the
// instrument's code must.
#include <cstdint>

#include "measurement/SettledAcquisition.h"

namespace varek {
struct Instrument;
}

namespace varek::reference {

// The gain search pass by pass and the acquisition sweep by sweep, over the plain model.
extern const SearchSampler kPlainSampler;
void PulseFrontCalibration(Instrument& ins);
// True when no end was found (the parameters are then restored).
bool SearchLineEnd(Instrument& ins);

}  // namespace varek::reference
