// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resource container "VAREK.dll": the program's pictures, kept beside it in the installation
// folder. It holds data only and is read as data (nothing in it is ever executed). Layout, all
// numbers little-endian 32-bit unsigned:
//
//   offset 0   magic "VRKRES01" (8 bytes)
//   offset 8   count: number of resources
//   offset 12  count directory entries of 12 bytes each: id, offset of the data from the start of
//              the file, size of the data in bytes
//   then       the data of the resources, each a PNG image
//
// Resource 1000 is the front-panel picture. The writer is the build tool varek-respack; the reader
// is ResourceLibrary. Both take their constants from here.
#include <cstddef>
#include <cstdint>

namespace varek::resources {

inline constexpr char kMagic[8] = {'V', 'R', 'K', 'R', 'E', 'S', '0', '1'};
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kEntrySize = 12;
inline constexpr uint32_t kPanelPicture = 1000;
inline constexpr uint32_t kPanelDrawing = 1001;  // the same panel as a vector drawing (SVG), for finer screens

}  // namespace varek::resources
