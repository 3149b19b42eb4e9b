// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace varek {

// The factory's probe pulse: the automatic width's share of the range and the calibration.
inline constexpr uint8_t kFactoryPulseWidthRatio = 8;
inline constexpr uint8_t kFactoryPulseCalibration = 184;

struct Instrument;

// The built-in parameters, used when no stored set can be loaded: Range 17, Vop 500, the measuring
// cursor at 65536, automatic pulse width (32), input 1, Russian.
void LoadDefaults(Instrument& ins);

}  // namespace varek
