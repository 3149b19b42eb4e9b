// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 5 x 7 font: 256 glyphs of 5 column bytes, indexed by CP866 (OEM) code. Glyph g is bytes
// 5g .. 5g + 4, left column first; bit 0 of a byte is the top row of the text row.
#include <array>
#include <cstdint>

namespace varek {

extern const std::array<uint8_t, 1280> Font5x7;

}  // namespace varek
