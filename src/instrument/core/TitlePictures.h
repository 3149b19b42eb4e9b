// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title screen's pictures in the PutBitmap format (row by row of pages, one column byte per
// column, bit 0 at the top): the emblem across the top three pages and the instrument's designation
// lettered in each language.
#include <array>
#include <cstdint>

namespace varek {

inline constexpr uint16_t EmblemPosition = 0x0000;       // column 0, page 0
inline constexpr uint16_t EmblemSize = 0x8003;           // 128 columns x 3 pages
inline constexpr uint16_t DesignationPosition = 0x1D03;  // column 29, page 3
inline constexpr uint16_t DesignationSize = 0x4602;      // 70 columns x 2 pages

extern const std::array<uint8_t, 128 * 3> TitleEmblem;
extern const std::array<uint8_t, 70 * 2> TitleDesignation[2];  // by Language

}  // namespace varek
