// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live parameters in their stored form: what a saved parameter set holds.
#include "storage/StorageState.h"

namespace varek {

struct Instrument;

// The parameter block, cursors, compensation and input.
StoredParameterSet CaptureParameterSet(const Instrument& ins);
// Pulse shift, automatic pulse width ratio, automatic pulse and right-hand status parameter.
SetExtension CaptureSetExtension(const Instrument& ins);
// The header fields both header sets share: pulse front and calibration, Calibration1..4, Language.
void CaptureCommonFields(const Instrument& ins, HeaderPageData& header);

}  // namespace varek
