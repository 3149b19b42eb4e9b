// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// The maker's service menu (service mode only, from the factory menu): the serial number, the disk
// format and the switch that hides the information pages; its viewing items have nothing to show.
void ServiceMenu(Instrument& ins);

}  // namespace varek
