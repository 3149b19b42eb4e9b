// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StoredName.h"

#include <cstdint>

#include "io/Text.h"
#include "storage/StorageState.h"

namespace varek {

// Converts names byte by byte between the two code pages; no terminator is looked for or written,
// so both buffers must hold kNameLength bytes.
void NameFromStored(const char* stored, char* characters) {
  for (uint8_t i = 0; i < kNameLength; ++i)
    characters[i] = static_cast<char>(OemToAnsi(static_cast<uint8_t>(stored[i])));
}

void NameToStored(const char* characters, char* stored) {
  for (uint8_t i = 0; i < kNameLength; ++i)
    stored[i] = static_cast<char>(AnsiToOem(static_cast<uint8_t>(characters[i])));
}

}  // namespace varek
