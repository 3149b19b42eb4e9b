// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The probe pulse as the instrument sends it: how long it lasts at the current width and where on
// the line it ends.
#include <cstdint>

namespace varek {

struct Instrument;

// Position units the probe pulse (and so every reflection of it) lasts at the current PulseWidth.
int64_t PulseDuration(const Instrument& ins);
// The position after 0 m where the probe pulse ends at the current PulseWidth: it leaves at the line
// time of the probe's own echo.
int64_t ProbePulseEnd(const Instrument& ins);

}  // namespace varek
