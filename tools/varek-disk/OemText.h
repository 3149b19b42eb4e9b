#pragma once
// Names in the image are in the OEM code page (CP866); people read UTF-8.
#include <string>

namespace varek {

// `count` bytes of CP866 as UTF-8: Cyrillic letters as such, other characters outside printable
// ASCII as '?'.
std::string OemToUtf8(const char* text, size_t count);

}  // namespace varek
