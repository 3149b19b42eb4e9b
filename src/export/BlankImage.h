// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new, empty memory image: the disk formatted as the instrument formats it, the settings and both
// parameter sets at the built-in defaults, in the given language.
#include <cstdint>
#include <string>
#include <vector>

namespace varek {

// The bytes of the image. `lastPage` 127 makes a 32K image, 255 a 64K one.
std::vector<uint8_t> BlankImage(uint8_t lastPage, bool english);
// Writes the image into the file at `path` (made or replaced). True on failure.
bool WriteBlankImage(const std::string& path, uint8_t lastPage, bool english);

}  // namespace varek
