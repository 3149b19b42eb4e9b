// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screens that adjust the probe pulse's calibration values on the live trace. Each runs the
// measurement screen in its own display mode on parameters of its choosing; leaving the mode with
// KeyF brings the measurement parameters of before back, while the adjusted value stays in force.

namespace varek {

struct Instrument;

// Front of pulse, calibration of pulse and the automatic search of the front, until Exit.
void PulseAdjustMenu(Instrument& ins);
// The automatic pulse width's share of the range; PulseWidth follows the new share afterwards.
void PulseWidthAdjustment(Instrument& ins);
// The extra shift of the pulse front, at range 16 at most.
void PulseShiftAdjustment(Instrument& ins);

}  // namespace varek
