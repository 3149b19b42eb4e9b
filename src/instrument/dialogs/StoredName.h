// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names are stored in the display's OEM code page (CP866); the name editor and the last names hold
// the system's characters (CP1251). Both forms are exactly 14 bytes.

namespace varek {

void NameFromStored(const char* stored, char* characters);
void NameToStored(const char* characters, char* stored);

}  // namespace varek
