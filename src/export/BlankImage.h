#pragma once
// A new, empty memory image: the disk formatted as the instrument formats it, the settings and both
// parameter sets at the built-in defaults, in the given language.
#include <cstdint>
#include <string>

namespace varek {

// Writes the image into the file at `path` (made or replaced). `lastPage` 127 makes a 32K image,
// 255 a 64K one. True on failure.
bool WriteBlankImage(const std::string& path, uint8_t lastPage, bool english);

}  // namespace varek
