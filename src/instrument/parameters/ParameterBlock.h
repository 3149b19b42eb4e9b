// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameter types that the live measurement state and the stored parameter sets share. Widths and
// signedness are part of the behaviour and of the stored format.
#include <cstdint>

namespace varek {

// The live measurement parameters, copied as one 24-byte unit into and out of stored parameter sets
// and trace record headers: the field order and widths are the stored layout.
struct ParameterBlock {
  int32_t MeasuringCursor = 0;     // position units
  int32_t ZeroCursor = 0;          // position units; distances are measured from it
  int32_t WindowStart = 0;         // position shown in screen column 0
  uint16_t Vop = 0;                // shortening code: K = 1 + Vop / 1000
  uint16_t PulseWidth = 0;         // 1/256 microsecond
  int16_t Offset = 0;              // high byte coarse (signed), low byte / 2 fine (above gain 7)
  uint8_t Range = 0;               // 13..24: full range 2^Range position units
  uint8_t Zoom = 0;                // the window shows 2^(Range - Zoom) units
  uint8_t AverageRealizations = 0; // sweeps averaged into one trace
  uint8_t AverageSamples = 0;      // sub-samples averaged into one point
  uint8_t AverageBits = 0;         // stored and edited, never used by the acquisition
  uint8_t Gain = 0;                // 6 dB steps, 0..10
};
static_assert(sizeof(ParameterBlock) == 24, "the parameter block is a stored 24-byte unit");

// The backup copy of the parameters that a screen changes for its own purpose.
struct SavedParameterCopy {
  ParameterBlock Block;
  int32_t CompensationStart = 0;
  float CompensationCoefficient = 0.0f;
  uint8_t ActiveCursor = 0;
  uint8_t CompensationOn = 0;
  uint8_t Input = 0;
};

}  // namespace varek
