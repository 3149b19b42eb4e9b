// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names in the image are in the OEM code page (CP866); people read UTF-8.
#include <string>

#include "storage/StorageState.h"

namespace varek {

// `count` bytes of CP866 as UTF-8: Cyrillic letters as such, other characters outside printable
// ASCII as '?'.
std::string OemToUtf8(const char* text, size_t count);
// A 14-character record or cable name as UTF-8 without its padding.
std::string RecordNameUtf8(const char* name);

}  // namespace varek
