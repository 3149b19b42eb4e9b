// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace varek {

struct Instrument;

enum class VopAdjustMode : uint8_t {
  KnownLength,  // Vop is stepped until the distance between the cursors reads the known length
  KnownVop,     // Vop is set directly
};

// Steps Vop within 0..6000 (held keys faster) showing the shortening K, the velocity factor 1/K and
// V/2, and in the known-length mode the distance between the cursors; returns on KeyF.
void VopAdjustScreen(Instrument& ins, VopAdjustMode mode);

}  // namespace varek
