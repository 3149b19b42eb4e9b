// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small rules that keep the measurement parameters consistent.
#include <cstdint>

namespace varek {

struct Instrument;

// Cursor and zoom bounds of the full range, after Range changed.
void SetRangeLimits(Instrument& ins);
// Cursor and zoom bounds of a reference record, right after its parameter block was loaded;
// `zoomStep` is the record's zoom step k.
void SetReferenceLimits(Instrument& ins, uint8_t zoomStep);
// PulseWidth as the PulseWidthRatio share of the range, kept within 2..3840.
void ApplyAutoPulseWidth(Instrument& ins);
uint16_t AutoPulseWidth(uint8_t range, uint8_t pulseWidthRatio);
void SaveParameters(Instrument& ins);
void RestoreParameters(Instrument& ins);
// Selects input 0 or 1; returns the previous one.
uint8_t SelectInput(Instrument& ins, uint8_t input);

}  // namespace varek
