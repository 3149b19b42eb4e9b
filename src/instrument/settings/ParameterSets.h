// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user and factory parameter sets of the header page: loading them into the live parameters and
// saving the live parameters into them. Both sets share the header's common fields (pulse front and
// calibration, Calibration1..4, Language), so the last save of either decides those for both.
#include <cstdint>

namespace varek {

struct Instrument;

// AverageRealizations 0 becomes 1; AverageSamples and AverageBits are forced into 1..4.
void NormalizeAveraging(Instrument& ins);
// The steps after every load: the averaging normalised, the range limits, and the automatic pulse
// width when AutoPulse is set.
void FinishLoad(Instrument& ins);

// The set, its input, the common calibration values, the extension's automatic pulse and right-hand
// parameter, and finally the common Language. The pulse width ratio, pulse shift, pulse front and
// pulse calibration are the caller's to load first (LoadPulseSettings).
void LoadUserSet(Instrument& ins);
void LoadFactorySet(Instrument& ins);
// The pulse width ratio and shift from the user set's or factory set's extension, the pulse front
// and calibration from the common fields.
void LoadPulseSettings(Instrument& ins, bool factory);

// The live values into the set, its extension and the common fields; marks the header page dirty.
void SaveUserSet(Instrument& ins);
void SaveFactorySet(Instrument& ins);
// Writes a saved set to the memory when it is mounted and reports a failed write (the header page
// then stays dirty for the next commit). Without mounted memory nothing is written or shown.
void CommitSave(Instrument& ins);

}  // namespace varek
