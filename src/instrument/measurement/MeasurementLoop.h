// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// The measurement screen for the current DisplayMode: the traces, the status line and the controls.
// In DisplayMode 0 it returns only after a confirmed shutdown; in the other modes it returns when the
// user leaves the mode through its menu (or, in the pulse adjustment modes, with KeyF).
void MeasurementLoop(Instrument& ins);

}  // namespace varek
