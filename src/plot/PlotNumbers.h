// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the viewer writes them, with a decimal point in every locale.
#include <string>

namespace varek {

// `value` with `decimals` digits after the point ("-0" written as "0").
std::string Fixed(double value, int decimals);

}  // namespace varek
