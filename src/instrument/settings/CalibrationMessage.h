// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// "Wait, proceeding calibration" on a clear screen; returns at once, the next screen draws over it.
void ShowCalibrationMessage(Instrument& ins);

}  // namespace varek
