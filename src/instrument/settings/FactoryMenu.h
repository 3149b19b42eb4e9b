// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The factory menu (service mode only): the built-in defaults, the factory set, and the service,
// pulse adjustment and averaging menus.
namespace varek {

struct Instrument;

void FactoryMenu(Instrument& ins);

}  // namespace varek
