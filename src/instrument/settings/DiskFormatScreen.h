// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// Formats the memory to an empty disk of 32K or 64K chosen in a menu that opens on Exit. Every trace
// and cable entry is gone; the device settings, serial number and both parameter sets stay when the
// header page in memory was sound, and become the built-in defaults when it was not.
void DiskFormatScreen(Instrument& ins);

}  // namespace varek
